/*
 * Draws one full screen about the open loan and waits for a key. The loan's records are read first
 * into members that the drawing steps share; the history box works out its figures from
 * neighbouring records, while the totals and the payoff outlook are computed elsewhere from the
 * same records and laid out here. The outlook decides whether the early payoff box appears at all.
 * Positions are fixed screen cells, so the text widths and the column constants have to agree for
 * the borders to line up.
 */
#include "payments/loan_status_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "base/colours.h"
#include "base/picture_format.h"
#include "loan/early_payoff.h"
#include "loan/loan_arithmetic.h"
#include "loan/loan_history.h"
#include "loan/status_figures.h"
#include "ui/box_drawing.h"
#include "ui/status_texts.h"

namespace pennywardston {

namespace {

constexpr int kFrame = colour::kBrightWhite;
constexpr int kText = colour::kGrey;

constexpr ScreenPosition kTitle{1, 36};

// The payment history box, columns 1 to 42: its top on row 2, the payments from row 5 on.
constexpr ScreenPosition kHistoryTop{2, 1};
constexpr int kHistoryColumn = 1;
constexpr int kFirstPaymentRow = 5;
// Fifteen payments fill rows 5 to 19 and the bottom border then falls on row 20, clear of the
// payoff heading on row 22.
constexpr int kHistoryRows = 15;
constexpr int kHistoryWidth = 40;
constexpr const char* kDayMask = "###";
constexpr const char* kHistoryInterestMask = "#####.##";
constexpr const char* kHistoryPrincipalMask = "#####.##";
constexpr const char* kHistoryAmountMask = "######.##";

// The totals box and the early payoff box below it, columns 45 to 75.
constexpr int kBoxColumn = 45;
constexpr int kBoxRightColumn = 75;
constexpr int kBoxWidth = 29;
constexpr int kTotalsTopRow = 2;
constexpr int kPrincipalRow = 5;
constexpr int kInterestRow = 6;
constexpr int kEscrowRow = 7;
constexpr int kTotalRow = 8;
constexpr int kTotalsBottomRow = 9;
// The width of the blanks that stand in for a percentage, so that the right border keeps its
// column.
constexpr int kPercentWidth = 7;

constexpr int kPayoffTopRow = 10;
constexpr int kMinimumTermRow = 13;
constexpr int kFirstTermRow = 14;
// Rows 14 to 23 give room for ten terms with extra payments; the border goes below them.
constexpr int kLastTermRow = 23;
constexpr int kTermPaymentColumn = 59;
constexpr int kNoExtraColumn = 68;

// The payoff month at the foot of the screen, or the warning in its place.
constexpr ScreenPosition kPayoffHeading{22, 1};
constexpr ScreenPosition kPayoffMonth{23, 1};
constexpr ScreenPosition kWarning{23, 9};

std::string side() { return std::string(1, cp437::kVertical); }

// A value must lie between -32768 and 32767 to come through this unchanged.
std::int16_t asInt16(int value) { return static_cast<std::int16_t>(value); }

// Serves a single showing. It keeps references to the context and its console, so both must
// outlive it, and readLoan has to run before the history, totals or payoff are drawn.
class StatusScreen {
public:
    explicit StatusScreen(LoanContext& context) : c_(context), console_(context.console) {}

    void show() {
        // Reading comes before the clear, so if a read throws, the previous screen has not been
        // wiped.
        readLoan();
        console_.clearScreen();
        drawTitle();
        drawHistory();
        drawTotals();
        drawPayoff();
        // The drawing steps leave their own colour behind, blinking white after the warning, so
        // the plain one is set again before the wait.
        console_.setColour(kText);
        console_.waitAnyKey();
    }

private:
    void readLoan() {
        stateRecord_ = c_.state.stateRecord;
        records_ = readLoanHistory(c_.file, stateRecord_);
        header_ = c_.file.read(kHeaderRecord);
    }

    // The index is the record number itself, with no shift by one, and is not range checked: the
    // history must reach up to index stateRecord_.
    const LoanRecord& record(int k) const { return records_[static_cast<std::size_t>(k)]; }

    void drawTitle() {
        console_.setColour(kFrame);
        console_.moveTo(kTitle);
        console_.print(c_.loan.name);
    }

    void drawHistory() {
        console_.setColour(kFrame);
        console_.moveTo(kHistoryTop);
        console_.printLine(boxTop({kHistoryWidth}));
        console_.printLine(side() + "       STATUS (LAST 15 PAYMENTS)        " + side());
        console_.printLine(side() + "    DATE          INT    PRIN     PMNT  " + side());
        int row = kFirstPaymentRow;
        // Payments are records 1 to stateRecord_ - 1, and each needs the record after it for the
        // balance it left. With stateRecord_ at 20 this shows records 5 to 19; at 4, records 1 to
        // 3 on rows 5 to 7 with the border on row 8; at 1 no payment, and the border closes the
        // box on row 5.
        for (int k = std::max(1, stateRecord_ - kHistoryRows); k < stateRecord_; ++k, ++row)
            drawPayment(row, record(k), record(k + 1));
        console_.setColour(kFrame);
        console_.moveTo(row, kHistoryColumn);
        console_.printLine(boxBottom({kHistoryWidth}));
    }

    void drawPayment(int row, const LoanRecord& payment, const LoanRecord& after) {
        // Interest is not stored: it follows from the balances before and after the payment.
        double interest = static_cast<double>(static_cast<Extended>(after.balance) - payment.balance -
                                              payment.escrow + payment.amount);
        // Say a payment of 800 with an escrow of 200 takes the balance from 100000 to 99900.
        // Interest is 99900 - 100000 - 200 + 800 = 500 and principal is 100, which with the escrow
        // add up to 800. The cast of the first operand carries each sum through in Extended, with
        // one rounding to double at the end.
        double principal = static_cast<double>(static_cast<Extended>(payment.balance) - after.balance);
        const MonthAndDay date = splitMonthDayRoundingDown(payment.monthDay);
        console_.setColour(kFrame);
        console_.moveTo(row, kHistoryColumn);
        console_.print(side() + " ");
        console_.setColour(kText);
        console_.print(c_.months.abbreviation(date.month));
        console_.print(PictureFormat::format(kDayMask, asInt16(date.day)));
        console_.print(",");
        console_.print(PictureFormat::plainInteger(payment.year));
        console_.print(PictureFormat::format(kHistoryInterestMask, interest));
        console_.print(PictureFormat::format(kHistoryPrincipalMask, principal));
        console_.print(PictureFormat::format(kHistoryAmountMask, payment.amount));
        console_.setColour(kFrame);
        console_.print(" " + side());
    }

    void drawTotals() {
        const TotalsPaid totals = totalsPaid(records_, stateRecord_);

        console_.setColour(kFrame);
        console_.moveTo(kTotalsTopRow, kBoxColumn);
        console_.print(boxTop({kBoxWidth}));
        console_.moveTo(kTotalsTopRow + 1, kBoxColumn);
        console_.print(side() + "         TOTALS PAID         " + side());
        console_.moveTo(kTotalsTopRow + 2, kBoxColumn);
        console_.print(side() + " TYPE          TOTAL     PCT " + side());

        const std::string noPercent(kPercentWidth, ' ');
        // With nothing paid there is no total to take a share of, so blanks of the same width are
        // printed. The parameter is auto so that each figure reaches the formatter in its own
        // type.
        auto percent = [&](auto value) { return totals.anyPaid ? PictureFormat::format(kTotalsPercentMask, value) : noPercent; };
        drawTotalRow(kPrincipalRow, " PRINCIPAL: ", PictureFormat::format(kTotalsMask, totals.principal),
                     percent(totals.principalPercent));
        drawTotalRow(kInterestRow, " INTEREST:  ", PictureFormat::format(kTotalsMask, totals.interest),
                     percent(totals.interestPercent));
        drawTotalRow(kEscrowRow, " ESCROW:    ", PictureFormat::format(kTotalsMask, totals.escrow),
                     percent(totals.escrowPercent));

        console_.setColour(kFrame);
        console_.moveTo(kTotalRow, kBoxColumn);
        console_.print(side() + " TOTAL:     " + PictureFormat::format(kTotalsMask, totals.paid));
        // This row has no percentage to fill it out, so the border is placed by column instead of
        // following the text.
        console_.moveTo(kTotalRow, kBoxRightColumn);
        console_.print(side());
        console_.moveTo(kTotalsBottomRow, kBoxColumn);
        console_.print(boxBottom({kBoxWidth}));
    }

    void drawTotalRow(int row, const std::string& label, const std::string& value, const std::string& percent) {
        console_.setColour(kFrame);
        console_.moveTo(row, kBoxColumn);
        console_.print(side());
        console_.setColour(kText);
        console_.print(label + value + percent);
        console_.setColour(kFrame);
        console_.print(" " + side());
    }

    // Exactly one outlook is drawn. The warning and the payoff month both use row 23, which works
    // because no case draws the two.
    void drawPayoff() {
        const StatusPayoff payoff = statusPayoff(records_, stateRecord_, header_);
        switch (payoff.outlook) {
            case PayoffOutlook::TooLow:
                drawWarning();
                return;
            case PayoffOutlook::TooFar:
                drawFarPayoff();
                return;
            case PayoffOutlook::Planned:
                drawEarlyPayoffBox(payoff);
                drawPayoffMonth(payoff);
                return;
        }
    }

    void drawEarlyPayoffBox(const StatusPayoff& payoff) {
        console_.setColour(kFrame);
        console_.moveTo(kPayoffTopRow, kBoxColumn);
        console_.print(boxTop({kBoxWidth}));
        console_.moveTo(kPayoffTopRow + 1, kBoxColumn);
        console_.print(side() + "      EARLY PAYOFF INFO      " + side());
        console_.moveTo(kPayoffTopRow + 2, kBoxColumn);
        console_.print(side() + "  YRS,MTH      PMT     XTRA  " + side());

        drawTermStart(kMinimumTermRow, payoff.plan.minimumTerm);
        console_.moveTo(kMinimumTermRow, kTermPaymentColumn);
        console_.print(PictureFormat::format(kTermPaymentMask, payoff.withEscrow(payoff.x)));
        // The six characters below fill columns 68 to 73, so drawTermEnd puts its space in 74 and
        // the border in 75, under the corner of the box.
        console_.moveTo(kMinimumTermRow, kNoExtraColumn);
        console_.print("  --- ");
        drawTermEnd();

        int row = kFirstTermRow;
        for (const PayoffTerm& term : payoff.plan.terms) {
            // Terms past the last row are not drawn, but row still counts them. Three terms leave
            // row at 17 and the border goes there; twelve leave it at 26 and the border is held at
            // row 24.
            if (row <= kLastTermRow) {
                drawTermStart(row, term.months);
                console_.moveTo(row, kTermPaymentColumn);
                console_.print(PictureFormat::format(kTermPaymentMask, payoff.withEscrow(term.payment)));
                console_.print(PictureFormat::format(kTermExtraMask, term.extra));
                drawTermEnd();
            }
            ++row;
        }
        console_.setColour(kFrame);
        console_.moveTo(std::min(row, kLastTermRow + 1), kBoxColumn);
        console_.print(boxBottom({kBoxWidth}));
    }

    // Leaves the cursor right after the term. The callers then move to a fixed column, so the
    // length of the term text does not shift the payment.
    void drawTermStart(int row, int months) {
        console_.setColour(kFrame);
        console_.moveTo(row, kBoxColumn);
        console_.print(side() + "   ");
        console_.setColour(kText);
        console_.print(yearsAndMonths(months));
    }

    // Prints at the cursor, so whatever comes before it must end in column 73.
    void drawTermEnd() {
        console_.setColour(kFrame);
        console_.print(" " + side());
    }

    void drawPayoffMonth(const StatusPayoff& payoff) {
        // The year is narrowed to 16 bits before printing, as the day is in the history rows.
        drawPayoffLines("is " + c_.months.name(payoff.payoffMonth) + "," +
                        PictureFormat::plainInteger(asInt16(payoff.payoffYear)));
    }

    void drawFarPayoff() { drawPayoffLines(kFarPayoffText); }

    // Shared by the dated and the far payoff: the heading goes on row 22 and the given text on row
    // 23.
    void drawPayoffLines(const std::string& when) {
        console_.setColour(kFrame);
        console_.moveTo(kPayoffHeading);
        console_.print(kPayoffHeadingText);
        console_.moveTo(kPayoffMonth);
        console_.print(when);
    }

    void drawWarning() {
        console_.setColour(colour::kBlinkingBrightWhite);
        console_.moveTo(kWarning);
        console_.print(kTooLowWarningText);
    }

    LoanContext& c_;
    Console& console_;
    int stateRecord_ = 1;
    std::vector<LoanRecord> records_;
    LoanRecord header_;
};

}  // namespace

// A new object is built for each call, so every showing reads the loan's records afresh.
void showLoanStatus(LoanContext& context) { StatusScreen(context).show(); }

}  // namespace pennywardston
