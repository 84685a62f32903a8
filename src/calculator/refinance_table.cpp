/*
 * Lets the user pick a stored loan and shows its balance paid off at other rates and over other
 * lengths. The loan's figures are read from its file, and currentTerm works out how long the
 * present payment still has to run; a loan that is paid off or whose payment is too low ends in a
 * message. Otherwise the information screen takes the rate increment, and refinanceGrid combines
 * loan, term and increment into a RateGridSetup for the RateGrid to run.
 */
#include "calculator/refinance_table.h"

#include <cstdint>
#include <utility>

#include "base/colours.h"
#include "base/mask_ladder.h"
#include "base/picture_format.h"
#include "calculator/calculator_form.h"
#include "calculator/shown_value.h"
#include "loan/loan_file.h"
#include "loan/loan_state.h"
#include "ui/highlight_menu.h"
#include "ui/name_list_menu.h"

namespace pennywardston {

namespace {

constexpr int kMessageRow = 12;
constexpr int kNoLoansColumn = 24;
constexpr int kPaidOffColumn = 30;
constexpr int kTooLowColumn = 15;

constexpr ScreenPosition kListHeading{1, 26};

// The information screen: its heading, then the loan's name, balance and rate and the rate
// increment row in the calculator's box.
constexpr ScreenPosition kInformationHeading{1, 29};
constexpr int kNameRow = 5;
constexpr int kNameEnd = 36;  // the loan's name ends in this column
constexpr int kBalanceRow = 6;
constexpr int kBalanceColumn = 25;
constexpr const char* kBalanceMask = "$$#######.##";
constexpr int kRateRow = 7;
constexpr int kRateColumn = 31;
constexpr const char* kRateMask = "##.###";

// The column headers: whole years on the screen under "###", on paper under "####" left of the
// current term and "##" right of it; the current term as years "##" (printed "###"), a comma and
// the months.
constexpr const char* kYearsMask = "###";
constexpr const char* kPrintedLeftYearsMask = "####";
constexpr const char* kPrintedRightYearsMask = "##";
constexpr const char* kTermYearsMask = "##";
constexpr const char* kPrintedTermYearsMask = "###";
constexpr const char* kOneDigitMonthsMask = "#";
constexpr const char* kTwoDigitMonthsMask = "##";

// The grid's title on the screen and on paper.
constexpr int kGridTitleColumn = 31;
constexpr int kPrintedLoanBlanks = 36;
constexpr int kPrintedBalanceBlanks = 33;
constexpr int kPrintedHeaderIndent = 21;

// Takes over the whole screen; the callers return as soon as the pause ends.
void showMessage(Console& console, int column, const char* text) {
    console.clearScreen();
    console.moveTo(kMessageRow, column);
    console.setColour(colour::kBrightWhite);
    console.printLine(text);
    console.pause(3);
}

// The chosen entry's index, or -1 after Esc.
int chooseLoan(Console& console, const LoanDirectory& directory) {
    HighlightMenu menu = nameListMenu(directory.names(), kListHeading, "LOAN SELECTION FOR REFINANCE");
    const int chosen = menu.run(console, 0);
    // The entries are numbered from 0, so 0 is a valid choice and -1 has to stand for no choice.
    return chosen > menu.lastNumber() ? -1 : chosen;
}

RefinanceLoan readLoan(const CalculatorContext& context, const LoanEntry& entry) {
    LoanFile file = LoanFile::open(context.console.workingFolder(), entry.fileName());
    const LoanState state = LoanState::loadCurrentTerms(file);
    // The file is open just long enough to load the state. The four values below are positional
    // and must follow the order RefinanceLoan expects.
    file.close();
    return {state.minimumPayment, state.balance, state.rate, state.escrow};
}

void drawInformation(Console& console, const LoanEntry& entry, const RefinanceLoan& loan) {
    console.setColour(colour::kBrightWhite);
    console.moveTo(kInformationHeading);
    console.printLine("REFINANCE INFORMATION");
    // The box goes first, because its lines are printed whole and would overwrite labels and
    // values already standing in them.
    drawCalculatorBox(console);
    console.setColour(colour::kGrey);
    const std::string name = entry.trimmedName();
    console.moveTo(kNameRow, kCalculatorLabelColumn);
    console.print("NAME OF LOAN");
    // Right-aligned on column 36: a name of 8 characters starts at 29.
    console.moveTo(kNameRow, kNameEnd + 1 - static_cast<int>(name.size()));
    console.printLine(name);
    console.moveTo(kBalanceRow, kCalculatorLabelColumn);
    console.print("BALANCE OF LOAN");
    console.moveTo(kBalanceRow, kBalanceColumn);
    console.printLine(PictureFormat::format(kBalanceMask, loan.balance));
    console.moveTo(kRateRow, kCalculatorLabelColumn);
    console.print("INTEREST RATE");
    console.moveTo(kRateRow, kRateColumn);
    console.printLine(PictureFormat::format(kRateMask, loan.rate));
    console.moveTo(kRateIncrementRow, kCalculatorLabelColumn);
    console.printLine("RATE INCREMENT");
}

std::string yearsHeader(int years) {
    return years > 0 ? PictureFormat::format(kYearsMask, static_cast<std::int16_t>(years)) : "NONE";
}

// A year column; the two left of the current term print their header in four places, the two
// right of it in two.
GridColumn yearColumn(int years, bool leftOfCurrent) {
    GridColumn column;
    column.hasPayments = years > 0;
    column.screenHeader = yearsHeader(years);
    if (!column.hasPayments) {
        column.printedHeader = leftOfCurrent ? " NONE       " : "NONE        ";
        return column;
    }
    const auto shown = static_cast<std::int16_t>(years);
    column.months = static_cast<Extended>(12 * years);
    column.printedHeader = PictureFormat::format(leftOfCurrent ? kPrintedLeftYearsMask : kPrintedRightYearsMask, shown);
    // Together with currentColumn's 14 places this keeps the printed years 12 apart. After the
    // indent of 21, two-digit years in the left columns follow 23 and 35 places, and those in the
    // right columns 59 and 71.
    column.printedHeaderBlanks = leftOfCurrent ? 8 : 10;
    return column;
}

// The current term in years and months: "30,0", " 7,11".
GridColumn currentColumn(const CurrentTerm& term) {
    // 95 whole months give 7 years and 11 months.
    const auto years = static_cast<std::int16_t>(term.wholeMonths / 12);
    const auto months = static_cast<std::int16_t>(term.wholeMonths % 12);
    GridColumn column;
    // Set without a test, as runRefinanceTable turns away the paid-off and too-low outcomes before
    // a grid is built.
    column.hasPayments = true;
    // The payments use the real term; the whole months serve the header alone.
    column.months = static_cast<Extended>(term.months);
    const std::string monthText =
        PictureFormat::format(months < 10 ? kOneDigitMonthsMask : kTwoDigitMonthsMask, months);
    column.screenHeader = PictureFormat::format(kTermYearsMask, years) + "," + monthText;
    // The blank after a one-digit month makes " 30,0 " as wide as "  7,11", so the headers to the
    // right do not shift.
    column.printedHeader =
        PictureFormat::format(kPrintedTermYearsMask, years) + "," + monthText + (months < 10 ? " " : "");
    column.printedHeaderBlanks = 8;
    return column;
}

std::string paddedName(const std::string& name) {
    std::string padded = name;
    // Shorter names are filled up to 8 places; a longer one is kept whole.
    if (padded.size() < 8) padded.append(8 - padded.size(), ' ');
    return padded;
}

}  // namespace

std::string balanceInDollars(double balance) {
    // The mask is picked on the balance as shown to the cent, so one just under 10000 that shows
    // as 10000.00 gets the five-place mask.
    static const MaskLadder ladder({10000.0, 100000.0}, {"$####.##", "$#####.##", "$######.##"},
                                   MaskLadder::Test::Below);
    return PictureFormat::format(ladder.pick(shownValue(balance, 2)), balance);
}

RateGrid refinanceGrid(const std::string& name, const RefinanceLoan& loan, const CurrentTerm& term,
                       float increment) {
    const TermLengths lengths = termLengths(term.wholeMonths);
    const int main = lengths.mainYears;
    const int step = lengths.step;

    RateGridSetup setup;
    setup.amount = loan.balance;
    setup.mainRate = loan.rate;
    setup.increment = increment;
    setup.escrow = loan.escrow;
    // Differences are taken from the payment the loan has now, the same figure currentTerm was
    // given, not from one worked out afresh.
    setup.basePayment = loan.payment();
    // With mainYears 30 and a step of 5 the columns are 20, 25, the current term, 30 and 35 years.
    // The current term has to stand third, since that is the grid's main column.
    setup.columns = {yearColumn(main - 2 * step, true), yearColumn(main - step, true), currentColumn(term),
                     yearColumn(main, false), yearColumn(main + step, false)};
    const std::string balance = balanceInDollars(loan.balance);
    setup.titleColumn = kGridTitleColumn;
    setup.title = "AMOUNT LEFT: " + balance;
    setup.printedTitle = {{kPrintedLoanBlanks, "LOAN: " + paddedName(name)},
                          {kPrintedBalanceBlanks, "BALANCE: " + balance}};
    setup.printedHeaderIndent = kPrintedHeaderIndent;
    return RateGrid(std::move(setup));
}

void runRefinanceTable(CalculatorContext& context) {
    Console& console = context.console;
    if (context.directory.empty() || context.directory.entries().empty()) {
        showMessage(console, kNoLoansColumn, "THERE ARE NO LOANS TO REFINANCE");
        return;
    }
    const int chosen = chooseLoan(console, context.directory);
    // Must come before at(), because -1 is no entry's index.
    if (chosen < 0) return;
    const LoanEntry& entry = context.directory.at(chosen);

    console.clearScreen();
    const RefinanceLoan loan = readLoan(context, entry);
    // The outcome is settled before the increment is asked for, since a paid-off loan or one with
    // too low a payment ends the visit without a grid.
    const CurrentTerm term = currentTerm(loan.balance, loan.rate, loan.payment());
    if (term.outcome == CurrentTerm::Outcome::PaidOff) {
        showMessage(console, kPaidOffColumn, "THIS LOAN IS PAID OFF");
        return;
    }
    if (term.outcome == CurrentTerm::Outcome::PaymentTooLow) {
        showMessage(console, kTooLowColumn, "THE PAYMENT OF THIS LOAN IS TOO LOW TO REFINANCE IT");
        return;
    }

    drawInformation(console, entry, loan);
    float increment = 0.0f;
    if (takeRateIncrement(console, increment) == EditOutcome::Aborted) return;
    refinanceGrid(entry.name, loan, term, increment).run(console);
}

}  // namespace pennywardston
