/*
 * Draws the new loan form and runs its seven rows one after the other. A table gives each row its
 * label, help text and typing area; a FormRow built on it is begun, a field reads the keys, and
 * once the value is taken the row is redrawn with the value ending in column 47. Esc in a row ends
 * the whole round at once. The balance, rate and escrow must be taken before the minimum payment,
 * because they give the bound that its help text and its check both use.
 */
#include "newloan/new_loan_form.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/colours.h"
#include "base/picture_format.h"
#include "newloan/minimum_payment_bound.h"
#include "ui/amount_field.h"
#include "ui/box_drawing.h"
#include "ui/form_row.h"
#include "ui/text_field.h"

namespace pennywardston {

namespace {

constexpr ScreenPosition kHeading{1, 33};
constexpr ScreenPosition kAbortHint{23, 1};

// The box, rows 4 to 12: labels in the left cell (columns 2 to 33), values in the right one.
constexpr int kBoxTopRow = 4;
constexpr int kBoxBottomRow = 12;
constexpr int kBoxColumn = 1;
constexpr int kLabelCellWidth = 32;
constexpr int kValueCellWidth = 14;
constexpr int kLabelColumn = 2;
constexpr int kFirstRow = 5;
constexpr int kRowCount = 7;
// The label cell fills columns 2 to 33 and the divider column 34, so values start at 35; the right
// border falls in column 49, just before the help text.
constexpr int kValueColumn = 35;  // the right cell, columns 35 to 48
constexpr int kValueWidth = 14;
constexpr int kHelpColumn = 50;
// The name and the kind are typed in up to 8 characters.
constexpr int kTypedLength = 8;

constexpr int kQuestionRow = 23;
constexpr int kQuestionColumn = 40;
constexpr int kQuestionWidth = 34;

// Indexes into kRows, in the order takeValues() asks for them; a plain enum, so that they convert
// to the int that takeAmount() and amountOfRow() take.
enum RowIndex { kName, kKind, kBalance, kRate, kEscrow, kMinimumPayment, kDate };

// The seven rows: label, help text, and the typing area blanked once the row is accepted.
const std::array<FormRowLayout, kRowCount> kRows = {{
    {5, "NAME OF LOAN (8 CHARACTERS MAX)", "ENTER THE NAME OF YOUR LOAN", kHelpColumn, 36, 8},
    {6, "MONTHLY OR DAILY INTEREST", "ENTER 'MONTHLY' OR 'DAILY'", kHelpColumn, 36, 8},
    {7, "OPENING BALANCE", "ENTER THE INITIAL LOAN AMOUNT", kHelpColumn, 35, 12},
    {8, "INTEREST RATE", "ENTER THE INTEREST RATE", kHelpColumn, 36, 10},
    {9, "ESCROW PAYMENT", "PAYMENT FOR INSURANCE, ETC.", kHelpColumn, 35, 12},
    {10, "MINIMUM PAYMENT (WITH ESCROW)", "MUST BE AT LEAST ", kHelpColumn, 35, 12},
    {11, "ORIGINATION DATE (MM/DD/YY)", "THE DATE THE LOAN WAS STARTED", kHelpColumn, 36, 12},
}};

constexpr const char* kMoneyWholeMask = "$$###,###";
// Twelve characters: drawn from column 36, the amount ends in column 47.
constexpr const char* kMoneyMask = "$$###,###.##";
constexpr const char* kRateWholeMask = "######";
// Ten characters, and the " %" after them brings the rate to column 47 too.
constexpr const char* kRateMask = "######.###";

// The amount fields type over their row's typing area and blank it before each key.
AmountFieldUse moneyUse(const FormRowLayout& layout, AmountFieldUse::Width width, double cap) {
    return moneyField(layout.row, layout.typingColumn, kMoneyWholeMask, kMoneyMask, cap, layout.typingWidth, width);
}

AmountFieldUse rateUse(const FormRowLayout& layout) {
    return rateField(layout.row, layout.typingColumn, kRateWholeMask, kRateMask, 10.0, AmountFieldUse::Point::OnlyFromOne,
                     layout.typingWidth);
}

// The amount typed in each amount row.
NewLoanAmount amountOfRow(int rowIndex) {
    switch (rowIndex) {
        case kBalance: return NewLoanAmount::Balance;
        case kRate: return NewLoanAmount::Rate;
        case kEscrow: return NewLoanAmount::Escrow;
        // takeAmount() is called for the amount rows only, so what is left here is the minimum
        // payment.
        default: return NewLoanAmount::MinimumPayment;
    }
}

// The two trailing blanks make the message as long as the row's 27-character help text, so each
// covers the other completely.
constexpr const char* kNameUsed = "THAT NAME IS ALREADY USED  ";
constexpr int kKindLookColumn = 37;
constexpr int kKindLookWidth = 11;  // columns 37 to 47
constexpr int kAmountLookColumn = 36;
constexpr int kLookEnd = 47;        // every accepted value ends in this column
// The accepted date: "MMM", the day, ",", the year, its comma in column 42 for either day.
constexpr int kTwoDigitDayDateColumn = 36;
// With a two-digit day the month takes columns 36 to 38 and the day's mask 39 to 41; with one
// digit they take 37 to 39 and 40 to 41. Either mask is one wider than the day, which leaves a
// blank after the month.
constexpr int kOneDigitDayDateColumn = 37;
constexpr const char* kTwoDigitDayMask = "###";
constexpr const char* kOneDigitDayMask = "##";
constexpr const char* kYearMask = "#####";

}  // namespace

// Only the balance is entered in double width, as NewLoanValues keeps it; the other two money
// fields are single.
AmountFieldUse newLoanAmountField(NewLoanAmount amount) {
    switch (amount) {
        case NewLoanAmount::Balance: return moneyUse(kRows[kBalance], AmountFieldUse::Width::Double, 100000.0);
        case NewLoanAmount::Rate: return rateUse(kRows[kRate]);
        case NewLoanAmount::Escrow: return moneyUse(kRows[kEscrow], AmountFieldUse::Width::Single, 1000.0);
        case NewLoanAmount::MinimumPayment: break;
    }
    return moneyUse(kRows[kMinimumPayment], AmountFieldUse::Width::Single, 10000.0);
}

TextFieldUse newLoanNameField() {
    const FormRowLayout& layout = kRows[kName];
    return {layout.row, layout.typingColumn, kTypedLength, TextFieldUse::Characters::LettersAndDigits};
}

NewLoanForm::NewLoanForm(Console& console, const MonthTable& months, const LoanDirectory& directory)
    : console_(console), months_(months), directory_(directory) {}

void NewLoanForm::drawFrame() {
    console_.setColour(colour::kGrey);
    console_.moveTo(kAbortHint);
    console_.print("<ESC> TO ABORT NEW LOAN");
    console_.setColour(colour::kBrightWhite);
    console_.moveTo(kHeading);
    console_.print("NEW LOAN ENTRY");

    console_.moveTo(kBoxTopRow, kBoxColumn);
    console_.print(boxTop({kLabelCellWidth, kValueCellWidth}));
    for (int row = kFirstRow; row < kFirstRow + kRowCount; ++row) {
        console_.moveTo(row, kBoxColumn);
        console_.print(boxMiddle({kLabelCellWidth, kValueCellWidth}));
    }
    console_.moveTo(kBoxBottomRow, kBoxColumn);
    console_.print(boxBottom({kLabelCellWidth, kValueCellWidth}));

    console_.setColour(colour::kGrey);
    // The labels come after the box, whose rows are printed across their full width and would
    // overwrite them.
    for (const FormRowLayout& layout : kRows) {
        console_.moveTo(layout.row, kLabelColumn);
        console_.print(layout.label);
    }
}

// Starts from empty values on each round, so nothing of a round answered No survives. After an
// abort `values` holds just the rows taken so far, and the caller must not make a loan of it.
EditOutcome NewLoanForm::takeValues(NewLoanValues& values) {
    values = NewLoanValues{};
    double balance = 0.0;
    double rate = 0.0;
    double escrow = 0.0;
    double minimumPayment = 0.0;
    if (takeName(values.name) == EditOutcome::Aborted) return EditOutcome::Aborted;
    if (takeKind(values.kind) == EditOutcome::Aborted) return EditOutcome::Aborted;
    if (takeAmount(kBalance, balance) == EditOutcome::Aborted) return EditOutcome::Aborted;
    values.balance = balance;
    if (takeAmount(kRate, rate) == EditOutcome::Aborted) return EditOutcome::Aborted;
    values.rate = static_cast<float>(rate);
    if (takeAmount(kEscrow, escrow) == EditOutcome::Aborted) return EditOutcome::Aborted;
    values.escrow = static_cast<float>(escrow);
    // Fixed here: the bound does not follow the minimum payment as it is typed.
    minimumPaymentBound_ = minimumPaymentBound(values.rate, values.balance, values.escrow);
    // Needs the bound set just above: takeAmount() puts it in the help text and in the acceptance
    // test.
    if (takeAmount(kMinimumPayment, minimumPayment) == EditOutcome::Aborted) return EditOutcome::Aborted;
    values.minimumPayment = static_cast<float>(minimumPayment);
    return takeDate(values.origination);
}

EditOutcome NewLoanForm::takeName(std::string& name) {
    const FormRowLayout& layout = kRows[kName];
    FormRow row(console_, layout);
    row.begin();
    TextField field(newLoanNameField());
    // Enter has three outcomes: an empty name is ignored, an unused one is accepted, and a used
    // one shows the message until a key is pressed, then clears the typing area and starts the
    // field again.
    auto onEnter = [&](Console& console, const std::string& text) {
        if (text.empty()) return TextField::EnterVerdict::Ignore;
        if (!nameInUse(directory_, text)) return TextField::EnterVerdict::Accept;
        row.showHelp(kNameUsed, colour::kBrightWhite);
        console.waitAnyKey();
        console.setColour(colour::kBrightWhite);
        console.moveTo(layout.row, layout.typingColumn);
        console.printBlanks(layout.typingWidth);
        row.showHelp(layout.helpText, colour::kGrey);
        // The help text was just shown in grey; typing goes on in bright white.
        console.setColour(colour::kBrightWhite);
        return TextField::EnterVerdict::ClearAndRestart;
    };
    if (field.run(console_, onEnter) == EditOutcome::Aborted) return EditOutcome::Aborted;
    name = field.text();
    row.accepted([&](Console& console) {
        // Right-aligned on column 47: a name of 3 characters starts at 47 + 1 - 3 = 45.
        console.moveTo(layout.row, kLookEnd + 1 - static_cast<int>(name.size()));
        console.print(name);
    });
    return EditOutcome::Accepted;
}

EditOutcome NewLoanForm::takeKind(LoanKind& kind) {
    const FormRowLayout& layout = kRows[kKind];
    FormRow row(console_, layout);
    row.begin();
    TextField field({layout.row, layout.typingColumn, kTypedLength, TextFieldUse::Characters::LettersAndDigits});
    // Unlike in the name row, an empty word clears and restarts the field here, as does a word
    // whose first letter names no kind.
    auto onEnter = [&](Console& console, const std::string& text) {
        console.moveTo(layout.row, layout.typingColumn);
        console.printBlanks(layout.typingWidth);
        if (const std::optional<LoanKind> typed = kindOfTypedWord(text)) {
            kind = *typed;
            return TextField::EnterVerdict::Accept;
        }
        // The typing area, columns 36 to 43, is already blank; this clears the value cell on to
        // column 47.
        console.moveTo(layout.row, kKindLookColumn);
        console.printBlanks(kKindLookWidth);
        return TextField::EnterVerdict::ClearAndRestart;
    };
    if (field.run(console_, onEnter) == EditOutcome::Aborted) return EditOutcome::Aborted;
    row.accepted([&](Console& console) {
        console.moveTo(layout.row, kKindLookColumn);
        // The word, its last letter in the last column of the value cell.
        const std::string_view word = wordOf(kind);
        // Eleven columns less the word's length gives the blanks in front: a seven-letter word
        // gets four and ends in column 47.
        console.print(std::string(static_cast<std::size_t>(kKindLookWidth) - word.size(), ' ') + std::string(word));
    });
    return EditOutcome::Accepted;
}

EditOutcome NewLoanForm::takeAmount(int rowIndex, double& value) {
    FormRowLayout layout = kRows[static_cast<std::size_t>(rowIndex)];
    // The table's text for this row is only the beginning, since the figure depends on the values
    // typed above; that is why the layout is a copy here and not a reference.
    if (rowIndex == kMinimumPayment) layout.helpText = minimumPaymentHelp(minimumPaymentBound_);
    const NewLoanAmount amount = amountOfRow(rowIndex);
    const AmountFieldUse use = newLoanAmountField(amount);
    // For the rows before the minimum payment this is still 0 or the last round's bound, which
    // does not matter because amountTaken() looks at it for the minimum payment only.
    const float bound = minimumPaymentBound_;
    const AmountField::Acceptance accept = [amount, bound](double typed) { return amountTaken(amount, typed, bound); };

    FormRow row(console_, layout);
    row.begin();
    // The sign stands in column 47 while the rate is typed, outside the typing area of columns 36
    // to 45, so blanking that area leaves it.
    if (rowIndex == kRate) {
        // The accepted look's " %" lands on this sign.
        console_.moveTo(layout.row, kLookEnd);
        console_.print("%");
    }
    AmountField field(use);
    if (field.run(console_, accept) == EditOutcome::Aborted) return EditOutcome::Aborted;
    value = field.value();
    const auto look = amountLook(layout.row, kAmountLookColumn, use.decimalMask, rowIndex == kRate ? " %" : "");
    row.accepted([&](Console& console) { look(console, value); });
    return EditOutcome::Accepted;
}

EditOutcome NewLoanForm::takeDate(CalendarDate& date) {
    const FormRowLayout& layout = kRows[kDate];
    FormRow row(console_, layout);
    row.begin();
    if (runDateField(console_, layout.row, layout.typingColumn, date) == EditOutcome::Aborted)
        return EditOutcome::Aborted;
    row.accepted([&](Console& console) {
        // The comma stays in column 42 whether the day has one digit or two.
        const bool twoDigitDay = date.day >= 10;
        console.moveTo(layout.row, twoDigitDay ? kTwoDigitDayDateColumn : kOneDigitDayDateColumn);
        console.print(months_.abbreviation(date.month));
        console.print(PictureFormat::format(twoDigitDay ? kTwoDigitDayMask : kOneDigitDayMask,
                                            static_cast<std::int16_t>(date.day)));
        console.print(",");
        console.print(PictureFormat::format(kYearMask, date.year));
    });
    return EditOutcome::Accepted;
}

Answer NewLoanForm::confirm() {
    console_.setColour(colour::kBrightWhite);
    console_.moveTo(kQuestionRow, kQuestionColumn);
    console_.printLine("IS THE INFORMATION CORRECT?");
    const Answer answer = askYesNo(console_, YesNoForm::UntilYesNoOrEscape);
    // On Esc nothing is blanked here; runNewLoanEntry() clears the whole screen.
    if (answer == Answer::Escape) return answer;
    for (int row = kFirstRow; row < kFirstRow + kRowCount; ++row) {
        console_.moveTo(row, kValueColumn);
        // Covers columns 35 to 48 only, so the box's border in column 49 stays.
        console_.printBlanks(kValueWidth);
        console_.printLine();
    }
    console_.moveTo(kQuestionRow, kQuestionColumn);
    console_.printBlanks(kQuestionWidth);
    return answer;
}

}  // namespace pennywardston
