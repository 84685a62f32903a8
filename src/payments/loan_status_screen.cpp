#include "payments/loan_status_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "console/box_drawing.h"
#include "console/calendar.h"
#include "console/colours.h"
#include "console/picture_format.h"
#include "loan/loan_arithmetic.h"
#include "payments/early_payoff.h"

namespace pennywardston {

namespace {

constexpr int kFrame = colour::kBrightWhite;
constexpr int kText = colour::kGrey;
constexpr int kHistoryRows = 15;
constexpr int kTotalsColumn = 45;
constexpr int kLastTermRow = 23;

std::string side() { return std::string(1, cp437::kVertical); }

std::int16_t asInt16(int value) { return static_cast<std::int16_t>(value); }

class StatusScreen {
public:
    explicit StatusScreen(LoanContext& context) : c_(context), console_(context.console) {}

    void show() {
        readLoan();
        console_.clearScreen();
        drawTitle();
        drawHistory();
        drawTotals();
        drawPayoff();
        console_.setColour(kText);
        console_.waitAnyKey();
    }

private:
    void readLoan() {
        stateRecord_ = c_.state.stateRecord;
        // records_[k] is record k; record 0 unused.
        records_.resize(static_cast<std::size_t>(stateRecord_) + 1);
        for (int k = 1; k <= stateRecord_; ++k) records_[static_cast<std::size_t>(k)] = c_.file.read(k);
        header_ = c_.file.read(kHeaderRecord);
    }

    const LoanRecord& record(int k) const { return records_[static_cast<std::size_t>(k)]; }
    const LoanRecord& state() const { return record(stateRecord_); }

    void drawTitle() {
        console_.setColour(kFrame);
        console_.moveTo(1, 36);
        console_.print(c_.loan.name);
    }

    void drawHistory() {
        console_.setColour(kFrame);
        console_.moveTo(2, 1);
        console_.printLine(boxTop({40}));
        console_.printLine(side() + "       STATUS (LAST 15 PAYMENTS)        " + side());
        console_.printLine(side() + "    DATE          INT    PRIN     PMNT  " + side());
        int row = 5;
        for (int k = std::max(1, stateRecord_ - kHistoryRows); k < stateRecord_; ++k, ++row)
            drawPayment(row, record(k), record(k + 1));
        console_.setColour(kFrame);
        console_.moveTo(row, 1);
        console_.printLine(boxBottom({40}));
    }

    void drawPayment(int row, const LoanRecord& payment, const LoanRecord& after) {
        // Interest is not stored: it follows from the balances before and after the payment.
        double interest = static_cast<double>(static_cast<Extended>(after.balance) - payment.balance -
                                              payment.escrow + payment.amount);
        double principal = static_cast<double>(static_cast<Extended>(payment.balance) - after.balance);
        const MonthAndDay date = splitMonthDayRoundingDown(payment.monthDay);
        console_.setColour(kFrame);
        console_.moveTo(row, 1);
        console_.print(side() + " ");
        console_.setColour(kText);
        console_.print(c_.months.abbreviation(date.month));
        console_.print(PictureFormat::format("###", asInt16(date.day)));
        console_.print(",");
        console_.print(PictureFormat::plainInteger(payment.year));
        console_.print(PictureFormat::format("#####.##", interest));
        console_.print(PictureFormat::format("#####.##", principal));
        console_.print(PictureFormat::format("######.##", payment.amount));
        console_.setColour(kFrame);
        console_.print(" " + side());
    }

    void drawTotals() {
        float paid = 0.0f;
        float escrow = 0.0f;
        for (int k = 1; k < stateRecord_; ++k) {
            paid = static_cast<float>(static_cast<Extended>(paid) + record(k).amount);
            escrow = static_cast<float>(static_cast<Extended>(escrow) + record(k).escrow);
        }
        double principal = static_cast<double>(static_cast<Extended>(record(1).balance) - state().balance);
        // The interest shown and its percentage are each one expression from the same sums.
        Extended interestPaid = static_cast<Extended>(paid) - escrow - principal;
        double interest = static_cast<double>(interestPaid);
        bool anyPaid = paid > 0.0f;

        console_.setColour(kFrame);
        console_.moveTo(2, kTotalsColumn);
        console_.print(boxTop({29}));
        console_.moveTo(3, kTotalsColumn);
        console_.print(side() + "         TOTALS PAID         " + side());
        console_.moveTo(4, kTotalsColumn);
        console_.print(side() + " TYPE          TOTAL     PCT " + side());

        auto percent = [&](double value) {
            return anyPaid ? PictureFormat::format("#####.#", value) : std::string(7, ' ');
        };
        drawTotalRow(5, " PRINCIPAL: ", PictureFormat::format("######.##", principal),
                     percent(static_cast<double>(principal / static_cast<Extended>(paid) * 100.0L)));
        drawTotalRow(6, " INTEREST:  ", PictureFormat::format("######.##", interest),
                     percent(static_cast<double>(interestPaid / static_cast<Extended>(paid) * 100.0L)));
        drawTotalRow(7, " ESCROW:    ", PictureFormat::format("######.##", escrow),
                     anyPaid ? PictureFormat::format(
                                   "#####.#", static_cast<float>(static_cast<Extended>(escrow) * 100.0L / paid))
                             : std::string(7, ' '));

        console_.setColour(kFrame);
        console_.moveTo(8, kTotalsColumn);
        console_.print(side() + " TOTAL:     " + PictureFormat::format("######.##", paid));
        console_.moveTo(8, 75);
        console_.print(side());
        console_.moveTo(9, kTotalsColumn);
        console_.print(boxBottom({29}));
    }

    void drawTotalRow(int row, const std::string& label, const std::string& value, const std::string& percent) {
        console_.setColour(kFrame);
        console_.moveTo(row, kTotalsColumn);
        console_.print(side());
        console_.setColour(kText);
        console_.print(label + value + percent);
        console_.setColour(kFrame);
        console_.print(" " + side());
    }

    void drawPayoff() {
        float escrow = state().escrow;
        float x = static_cast<float>(static_cast<Extended>(header_.amount) - escrow);
        double balance = state().balance;
        float rate = state().rate;
        // A loan paid off needs no payment; one whose minimum payment does not beat the month's
        // interest (a damaged balance included) would never be.
        bool paidOff = balance <= 0.0;
        if (!paidOff && !(monthlyInterestOnBalance(rate, balance) < x)) {
            drawWarning();
            return;
        }
        EarlyPayoff plan = planEarlyPayoff(balance, rate, x);
        if (!plan.withinReach) {
            drawFarPayoff();
            return;
        }
        drawEarlyPayoffBox(plan, x, escrow);
        drawPayoffMonth(plan.minimumTerm);
    }

    void drawEarlyPayoffBox(const EarlyPayoff& plan, float x, float escrow) {
        console_.setColour(kFrame);
        console_.moveTo(10, kTotalsColumn);
        console_.print(boxTop({29}));
        console_.moveTo(11, kTotalsColumn);
        console_.print(side() + "      EARLY PAYOFF INFO      " + side());
        console_.moveTo(12, kTotalsColumn);
        console_.print(side() + "  YRS,MTH      PMT     XTRA  " + side());

        drawTermStart(13, plan.minimumTerm);
        console_.moveTo(13, 59);
        console_.print(PictureFormat::format("####.##", static_cast<float>(static_cast<Extended>(x) + escrow)));
        console_.moveTo(13, 68);
        console_.print("  --- ");
        drawTermEnd();

        int row = 14;
        for (const PayoffTerm& term : plan.terms) {
            if (row <= kLastTermRow) {
                drawTermStart(row, term.months);
                console_.moveTo(row, 59);
                console_.print(PictureFormat::format(
                    "####.##", static_cast<float>(static_cast<Extended>(term.payment) + escrow)));
                console_.print(PictureFormat::format("+####.##", term.extra));
                drawTermEnd();
            }
            ++row;
        }
        console_.setColour(kFrame);
        console_.moveTo(std::min(row, kLastTermRow + 1), kTotalsColumn);
        console_.print(boxBottom({29}));
    }

    void drawTermStart(int row, int months) {
        console_.setColour(kFrame);
        console_.moveTo(row, kTotalsColumn);
        console_.print(side() + "   ");
        console_.setColour(kText);
        console_.print(yearsAndMonths(months));
    }

    void drawTermEnd() {
        console_.setColour(kFrame);
        console_.print(" " + side());
    }

    // The payoff counts from the last payment, or from the origination when there is none.
    const LoanRecord& startingDate() const { return stateRecord_ > 1 ? record(stateRecord_ - 1) : header_; }

    void drawPayoffMonth(int months) {
        int month = splitMonthDayRoundingDown(startingDate().monthDay).month + months;
        int year = startingDate().year + (month - 1) / 12;
        console_.setColour(kFrame);
        console_.moveTo(22, 1);
        console_.print("Your payoff month (minimum payments)");
        console_.moveTo(23, 1);
        console_.print("is " + c_.months.name((month - 1) % 12 + 1) + "," +
                       PictureFormat::plainInteger(asInt16(year)));
    }

    void drawFarPayoff() {
        console_.setColour(kFrame);
        console_.moveTo(22, 1);
        console_.print("Your payoff month (minimum payments)");
        console_.moveTo(23, 1);
        console_.print("is more than 2730 years away");
    }

    void drawWarning() {
        console_.setColour(colour::kBlinkingBrightWhite);
        console_.moveTo(23, 9);
        console_.print("CHANGE YOUR MINIMUM PAYMENT - IT'S TOO LOW TO PAY YOUR INTEREST");
    }

    LoanContext& c_;
    Console& console_;
    int stateRecord_ = 1;
    std::vector<LoanRecord> records_;
    LoanRecord header_;
};

}  // namespace

void showLoanStatus(LoanContext& context) { StatusScreen(context).show(); }

}  // namespace pennywardston
