// --schedule NAME --every 14-days|half-month [--payment AMOUNT]: the CSV of the schedule every 14
// days or twice a month, on loans made and paid as the program makes and pays them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payments/make_payment.h"
#include "reports/payment_periods.h"
#include "tasks/loan_export.h"
#include "tasks/posted_loan.h"
#include "tasks/schedule_payment.h"
#include "tasks/task_dispatch.h"
#include "support/csv_reader.h"
#include "support/loan_files.h"
#include "support/shown_figures.h"

namespace pennywardston {
namespace {

using namespace testing;

class ScheduledLoan : public PostedLoan {
public:
    using PostedLoan::PostedLoan;

    // `days` since the last payment, for a daily loan.
    ScheduledLoan& pay(std::int16_t monthDay, std::int16_t year, float amount, std::int16_t days = 0) {
        postOne(monthDay, year, amount, days);
        return *this;
    }
    TaskResult schedule(PaymentFrequency every, std::optional<float> payment = std::nullopt) const {
        return exportLoan(vc_.folder.handle(), entry_.trimmedName(), ExportedReport::Schedule, payment, every);
    }
    std::string csv(PaymentFrequency every, std::optional<float> payment = std::nullopt) const {
        const TaskResult result = schedule(every, payment);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardError, "");
        return result.standardOutput;
    }
    std::vector<CsvRecord> rows(PaymentFrequency every, std::optional<float> payment = std::nullopt) const {
        std::vector<CsvRecord> records = readCsv(csv(every, payment));
        records.erase(records.begin());  // the header
        return records;
    }
};

constexpr PaymentFrequency kFourteenDays = PaymentFrequency::EveryFourteenDays;
constexpr PaymentFrequency kTwiceAMonth = PaymentFrequency::TwiceAMonth;

std::string header() { return "number,date,payment,principal,interest,escrow,balance\r\n"; }

// The interest column added up, in cents.
std::int64_t interestOf(const std::vector<CsvRecord>& rows) {
    std::int64_t cents = 0;
    for (std::size_t k = 1; k < rows.size(); ++k) cents += centsOf(rows[k].at(4));
    return cents;
}

// In every row the balance before less the principal is the balance after, and principal,
// interest and escrow make the payment, in cents as shown.
void expectRowsAddUp(const std::vector<CsvRecord>& rows) {
    for (std::size_t k = 1; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k].at(0));
        EXPECT_EQ(rows[k].at(0), std::to_string(k));
        EXPECT_EQ(centsOf(rows[k - 1].at(6)) - centsOf(rows[k].at(3)), centsOf(rows[k].at(6)));
        EXPECT_EQ(centsOf(rows[k].at(3)) + centsOf(rows[k].at(4)) + centsOf(rows[k].at(5)), centsOf(rows[k].at(2)));
    }
    EXPECT_EQ(rows.back().at(6), "0.00");
}

// 1000.00 at 12 % from 15 January 2021, no escrow, a minimum payment of 600.00: 300.00 a payment.
// Every 14 days: 14 / 365 x 12 / 100 x 1000.00 = 4.60 the first; twice a month the 15th and the
// 30th (the 28th in February), 15, 16, 13 and 15 days. The last payment clears what is left.
// The monthly rule's kind of loan makes no difference: a daily loan of the same terms has the
// same schedule, byte for byte.
TEST(ScheduleEvery, ASmallLoanWorkedByHandAtEitherFrequencyOfEitherKind) {
    struct Case {
        PaymentFrequency every;
        std::string csv;
    };
    const std::vector<Case> cases = {
        {kFourteenDays, header() +
                            "0,2021-01-15,,,,,1000.00\r\n"
                            "1,2021-01-29,300.00,295.40,4.60,0.00,704.60\r\n"
                            "2,2021-02-12,300.00,296.75,3.25,0.00,407.85\r\n"
                            "3,2021-02-26,300.00,298.13,1.87,0.00,109.72\r\n"
                            "4,2021-03-12,110.23,109.72,0.51,0.00,0.00\r\n"},
        {kTwiceAMonth, header() +
                           "0,2021-01-15,,,,,1000.00\r\n"
                           "1,2021-01-30,300.00,295.07,4.93,0.00,704.93\r\n"
                           "2,2021-02-15,300.00,296.29,3.71,0.00,408.64\r\n"
                           "3,2021-02-28,300.00,298.25,1.75,0.00,110.39\r\n"
                           "4,2021-03-15,110.93,110.39,0.54,0.00,0.00\r\n"},
    };
    for (const Case& c : cases) {
        for (LoanKind kind : {LoanKind::Monthly, LoanKind::Daily}) {
            SCOPED_TRACE(std::string(traitsOf(c.every).word) + " " + std::string(extensionOf(kind)));
            const ScheduledLoan loan({.name = "TV", .kind = kind, .originMonthDay = 115, .originYear = 2021,
                                      .balance = 1000.0, .rate = 12.0f, .escrow = 0.0f, .minimumPayment = 600.0f});
            EXPECT_EQ(loan.csv(c.every), c.csv);
            // Half the minimum payment is --payment 300.
            EXPECT_EQ(loan.csv(c.every, typedPaymentAmount("300").value()), c.csv);
        }
    }
}

// A daily loan paid once on 15 January 2020, 31 days after its origination: 810.19 left at 12 %,
// 26.00 escrow a month (12.00 every 14 days, 13.00 twice a month), 113.00 a payment (half of
// 226.00). The schedule counts from that payment, and 2020 is a leap year: 26 February and 14
// days are 11 March, and twice a month the 30th is 29 February.
TEST(ScheduleEvery, ADailyLoanCountsFromItsLastPaymentAcrossALeapFebruary) {
    ScheduledLoan car({.name = "CAR", .kind = LoanKind::Daily, .originMonthDay = 1215, .originYear = 2019,
                       .balance = 1000.0, .rate = 12.0f, .escrow = 26.0f, .minimumPayment = 226.0f});
    car.pay(115, 2020, 226.0f, 31);

    const std::vector<CsvRecord> every = car.rows(kFourteenDays);
    // 14 / 365 x 12 / 100 x 810.1917808 = 3.7290, 113.00 less that and 12.00 is 97.27 off the balance.
    EXPECT_EQ(every.at(0), (CsvRecord{"0", "2020-01-15", "", "", "", "", "810.19"}));
    EXPECT_EQ(every.at(1), (CsvRecord{"1", "2020-01-29", "113.00", "97.27", "3.73", "12.00", "712.92"}));
    std::vector<std::string> dates;
    for (std::size_t k = 1; k <= 5; ++k) dates.push_back(every.at(k).at(1));
    EXPECT_EQ(dates, (std::vector<std::string>{"2020-01-29", "2020-02-12", "2020-02-26", "2020-03-11", "2020-03-25"}));
    // 19.37 left after the eighth is more than 5 % of 113.00: the ninth clears 19.37, its 0.09
    // interest and the escrow.
    EXPECT_EQ(every.back(), (CsvRecord{"9", "2020-05-20", "31.46", "19.37", "0.09", "12.00", "0.00"}));
    expectRowsAddUp(every);

    const std::vector<CsvRecord> twice = car.rows(kTwiceAMonth);
    // 15 days: 3.9955 interest; 13.00 escrow.
    EXPECT_EQ(twice.at(1), (CsvRecord{"1", "2020-01-30", "113.00", "96.00", "4.00", "13.00", "714.19"}));
    dates.clear();
    for (std::size_t k = 1; k <= 5; ++k) dates.push_back(twice.at(k).at(1));
    EXPECT_EQ(dates, (std::vector<std::string>{"2020-01-30", "2020-02-15", "2020-02-29", "2020-03-15", "2020-03-30"}));
    EXPECT_EQ(twice.back(), (CsvRecord{"9", "2020-05-30", "42.05", "28.91", "0.14", "13.00", "0.00"}));
    expectRowsAddUp(twice);
}

// The README's example, on its tour loan (119144.91 left at 7.25 %, 210.00 escrow, 1050.00 a
// month): at half its payment every 14 days it is paid off in 536 payments, in April 2040 where
// the minimum payment takes until August 2046, and 41928.44 of the 152027.54 interest to pay at
// the minimum payment is saved. Twice a month a year holds no more than its 12 payments: paid off
// in August 2046 too, in 646 halves, each half paid a little sooner saves only 61.42.
TEST(ScheduleEvery, TheTourLoanAtHalfItsPayment) {
    ScheduledLoan house({.name = "HOUSE", .kind = LoanKind::Monthly, .originMonthDay = 315, .originYear = 2019,
                         .balance = 120000.0, .rate = 7.25f, .escrow = 210.0f, .minimumPayment = 1050.0f});
    house.pay(415, 2019, 1200.0f);
    for (std::int16_t month = 5; month <= 9; ++month) house.pay(static_cast<std::int16_t>(month * 100 + 15), 2019, 1050.0f);
    const std::vector<CsvRecord> monthly = house.rows(PaymentFrequency::Monthly);
    ASSERT_EQ(monthly.size(), 324u);
    EXPECT_EQ(shownCents(interestOf(monthly)), "152027.54");

    const std::string every = house.csv(kFourteenDays);
    // 331.3207703 interest, 96.9230804 escrow (210 x 12 / 26), 96.7561493 principal.
    const std::string first = header() +
                              "0,2019-09-15,,,,,119144.91\r\n"
                              "1,2019-09-29,525.00,96.76,331.32,96.92,119048.15\r\n"
                              "2,2019-10-13,525.00,97.02,331.06,96.92,118951.13\r\n"
                              "3,2019-10-27,525.00,97.30,330.78,96.92,118853.83\r\n"
                              "4,2019-11-10,525.00,97.56,330.52,96.92,118756.27\r\n";
    EXPECT_EQ(every.substr(0, first.size()), first);
    const std::vector<CsvRecord> rows = house.rows(kFourteenDays);
    EXPECT_EQ(rows.back(), (CsvRecord{"536", "2040-04-01", "318.13", "220.59", "0.62", "96.92", "0.00"}));
    EXPECT_EQ(shownCents(interestOf(rows)), "110099.10");
    EXPECT_EQ(shownCents(interestOf(monthly) - interestOf(rows)), "41928.44");
    expectRowsAddUp(rows);

    const std::vector<CsvRecord> twice = house.rows(kTwiceAMonth);
    // 15 days: 354.9865417 interest; half the escrow.
    EXPECT_EQ(twice.at(1), (CsvRecord{"1", "2019-09-30", "525.00", "65.02", "354.98", "105.00", "119079.89"}));
    EXPECT_EQ(twice.at(2), (CsvRecord{"2", "2019-10-15", "525.00", "65.20", "354.80", "105.00", "119014.69"}));
    EXPECT_EQ(twice.back(), (CsvRecord{"646", "2046-08-15", "316.03", "210.36", "0.67", "105.00", "0.00"}));
    EXPECT_EQ(shownCents(interestOf(monthly) - interestOf(twice)), "61.42");
    expectRowsAddUp(twice);
}

// A payment every 14 days or twice a month that never pays the loan off (it does not beat the
// period's interest and escrow) is refused as the monthly schedule refuses one, naming the
// payment and how often; so is half a minimum payment that does not.
TEST(ScheduleEvery, APaymentThatNeverPaysTheLoanOffIsRefused) {
    struct Case {
        PaymentFrequency every;
        float minimumPayment;
        std::optional<float> payment;
        std::string error;
    };
    const std::vector<Case> cases = {
        // 14 days' interest on 120000.00 at 7.25 % is 333.70, the escrow 96.92.
        {kFourteenDays, 1050.0f, 430.0f,
         "HOUSE.MLY: a payment of 430.00 every 14 days is too low for a schedule (it never pays the loan off)"},
        {kTwiceAMonth, 1050.0f, 0.0f,
         "HOUSE.MLY: a payment of 0.00 twice a month is too low for a schedule (it never pays the loan off)"},
        {kFourteenDays, 800.0f, std::nullopt,
         "HOUSE.MLY: half the minimum payment, 400.00 every 14 days, is too low for a schedule (it never pays the "
         "loan off)"},
        // Twice a month 15 days' interest is 357.53 and the escrow 105.00.
        {kTwiceAMonth, 920.0f, std::nullopt,
         "HOUSE.MLY: half the minimum payment, 460.00 twice a month, is too low for a schedule (it never pays the "
         "loan off)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const ScheduledLoan house({.originMonthDay = 315, .originYear = 2019, .balance = 120000.0, .rate = 7.25f,
                                   .escrow = 210.0f, .minimumPayment = c.minimumPayment});
        const TaskResult result = house.schedule(c.every, c.payment);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "pennywardston: " + c.error + "\n");
    }
    // 434.00 every 14 days beats 333.70 and 96.92: it is scheduled.
    const ScheduledLoan house({.originMonthDay = 315, .originYear = 2019, .balance = 120000.0, .rate = 7.25f,
                               .escrow = 210.0f, .minimumPayment = 1050.0f});
    EXPECT_EQ(house.schedule(kFourteenDays, 434.0f).exitStatus, 0);
}

// A chosen payment is the schedule's own where it shows as that to the cent: the minimum payment
// a month, half of it every 14 days; the whole minimum every 14 days is a payment of its own,
// worked at the figure typed. The stored minimum here is the single below the typed 2133.14,
// which shows as 2133.14 all the same.
TEST(ScheduleEvery, AChosenPaymentIsTheSchedulesOwnOnlyWhereItShowsAsThatPayment) {
    const float typed = *typedPaymentAmount("2133.14");
    LoanRecord header;
    header.amount = std::nextafter(typed, 0.0f);
    EXPECT_EQ(schedulePayment(typed, header), header.amount);
    EXPECT_EQ(schedulePayment(typed, header, kFourteenDays), typed);
    EXPECT_EQ(schedulePayment(typed, header, kTwiceAMonth), typed);
    const float half = *typedPaymentAmount("1066.57");
    EXPECT_EQ(schedulePayment(half, header, kFourteenDays), halfMinimumPayment(header.amount));
    EXPECT_EQ(schedulePayment(half, header), half);
    EXPECT_EQ(schedulePayment(std::nullopt, header, kFourteenDays), std::nullopt);
}

// --every reaches the schedule; the payments' export takes no frequency.
TEST(ScheduleEvery, TheRequestsFrequencyReachesTheSchedule) {
    TempFolder folder;
    writeLoan(folder, LoanTerms{}, 3);
    TaskRequest request;
    request.kind = TaskKind::ExportSchedule;
    request.loanName = "house";
    for (PaymentFrequency every : {PaymentFrequency::Monthly, kFourteenDays, kTwiceAMonth}) {
        request.every = every;
        EXPECT_EQ(runTask(folder.handle(), request).standardOutput,
                  exportLoan(folder.handle(), "HOUSE", ExportedReport::Schedule, std::nullopt, every).standardOutput);
    }
    EXPECT_NE(exportLoan(folder.handle(), "HOUSE", ExportedReport::Schedule, std::nullopt, kFourteenDays).standardOutput,
              exportLoan(folder.handle(), "HOUSE", ExportedReport::Schedule).standardOutput);
}

}  // namespace
}  // namespace pennywardston
