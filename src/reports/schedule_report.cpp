#include "reports/schedule_report.h"

#include "console/calendar.h"
#include "console/picture_format.h"
#include "loan/loan_arithmetic.h"
#include "reports/report_lines.h"

namespace pennywardston {

namespace {

constexpr int kLinesPerPage = 50;

// One month of the schedule: the date moves on a month and the minimum payment is made.
class ScheduleStep {
public:
    explicit ScheduleStep(const ScheduleStart& start)
        : start_(start), balance_(start.balance), month_(start.month), year_(start.year) {}

    bool owing() const { return balance_ > 0.0; }
    double balance() const { return balance_; }

    void advance(const MonthTable& months) {
        if (++month_ > 12) {
            month_ = 1;
            ++year_;
        }
        // The payment day stays the last payment's day, lowered in shorter months.
        int length = monthLengthIn(year_, month_, months.days(month_));
        day_ = start_.day > length ? length : start_.day;

        interest_ = monthlyAccrual(start_.rate, balance_);
        payment_ = start_.minimumPayment;
        double next = static_cast<double>(static_cast<Extended>(balance_) - payment_ + start_.escrow + interest_);
        if (static_cast<Extended>(0.05f) * start_.minimumPayment >= next) {
            // The last payment clears what is left.
            payment_ = static_cast<float>(static_cast<Extended>(start_.minimumPayment) + next);
            next = 0.0;
        }
        balance_ = next;
    }

    int month() const { return month_; }
    int day() const { return day_; }
    std::int16_t year() const { return static_cast<std::int16_t>(year_); }
    float payment() const { return payment_; }
    float interest() const { return interest_; }
    float principal() const {
        return static_cast<float>(static_cast<Extended>(payment_) - interest_ - start_.escrow);
    }

private:
    const ScheduleStart& start_;
    double balance_;
    int month_;
    int day_ = 0;
    int year_;
    float interest_ = 0.0f;
    float payment_ = 0.0f;
};

}  // namespace

ScheduleStart scheduleStart(const LoanRecord& lastPayment, const LoanRecord& stateRecord,
                            const LoanRecord& header) {
    const MonthAndDay date = splitMonthDayRoundingDown(lastPayment.monthDay);
    return {stateRecord.balance, stateRecord.rate, stateRecord.escrow, header.amount,
            date.month,          date.day,         lastPayment.year};
}

bool scheduleEnds(const ScheduleStart& start) {
    MonthTable months;
    ScheduleStep step(start);
    for (int line = 0; line < kMaxScheduleLines && step.owing(); ++line) step.advance(months);
    return !step.owing();
}

void printScheduleReport(Console& console, const MonthTable& months, const std::string& loanName,
                         const ScheduleStart& start) {
    ScheduleStep step(start);
    // Lines printed, the opening balance included; payment numbers count from 1 after it.
    int lines = 0;
    do {
        if (lines % kLinesPerPage == 0) printPageHeading(console, loanName, ReportColumns::Schedule);
        if (lines == 0) {
            console.printerPrint("       OPENING BALANCE");
            console.printerBlanks(44);
            console.printerPrintLine(PictureFormat::format("######.##", step.balance()));
            ++lines;
            continue;
        }
        step.advance(months);
        console.printerPrint("  ");
        console.printerPrint(PictureFormat::format("###", static_cast<std::int16_t>(lines)));
        console.printerPrint("  ");
        printDatePart(console, months, step.month(), step.day(), step.year());
        console.printerPrint(PictureFormat::format("######.##", step.payment()));
        console.printerPrint(PictureFormat::format("########.##", step.principal()));
        console.printerPrint(PictureFormat::format("######.##", step.interest()));
        console.printerPrint(PictureFormat::format("######.##", start.escrow));
        console.printerBlanks(5);
        console.printerPrintLine(PictureFormat::format("########.##", step.balance()));
        ++lines;
        if (lines % kLinesPerPage == 0) console.printerPrint("\f");
    } while (step.owing() && lines <= kMaxScheduleLines);

    if (lines % kLinesPerPage != 0) console.printerEject();
    else console.printerPrintLine();
}

}  // namespace pennywardston
