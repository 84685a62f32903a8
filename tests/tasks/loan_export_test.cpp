#include "tasks/loan_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "loan/loan_file.h"
#include "loan/loan_journal.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"
#include "payments/make_payment.h"
#include "reports/print_loan_information.h"
#include "reports/report_run.h"
#include "tasks/posted_loan.h"
#include "support/csv_reader.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/shown_figures.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing;

// 215, 2019 as 2019-02-15.
std::string isoDate(std::int16_t monthDay, std::int16_t year) {
    char iso[40];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, monthDay / 100, monthDay % 100);
    return iso;
}

// A loan that also gives its CSV and prints its reports; it keeps the dates the test wrote.
class ExportedLoan : public PostedLoan {
public:
    ExportedLoan(std::string name, LoanKind kind, double balance, float rate, float escrow, float minimumPayment,
                 std::int16_t originMonthDay, std::int16_t originYear)
        : PostedLoan(LoanTerms{name, kind, originMonthDay, originYear, balance, rate, escrow, minimumPayment}),
          origination_(isoDate(originMonthDay, originYear)),
          lastPaid_(origination_) {}

    // `days` since the last payment, for a daily loan.
    ExportedLoan& pay(std::int16_t monthDay, std::int16_t year, float amount, std::int16_t days = 0) {
        postOne(monthDay, year, amount, days);
        lastPaid_ = isoDate(monthDay, year);
        return *this;
    }

    // ISO 8601, as the test wrote them.
    const std::string& origination() const { return origination_; }
    const std::string& lastPaid() const { return lastPaid_; }  // the origination before any payment

    // What CHANGE INTEREST RATE writes: the state record's rate.
    ExportedLoan& changeRate(float rate) {
        LoanFile file = openFile();
        const int state = file.locateStateRecord();
        LoanRecord record = file.read(state);
        record.rate = rate;
        file.write(state, record);
        return *this;
    }

    TaskResult exported(ExportedReport report, std::optional<float> payment = std::nullopt) const {
        return exportLoan(vc_.folder.handle(), entry_.trimmedName(), report, payment);
    }

    ExportedLoan& changeMinimumPayment(float minimumPayment) {
        writeMinimumPayment(minimumPayment);
        return *this;
    }

    // The payoff month at the foot of CHECK LOAN STATUS ("is AUGUST, 2046").
    std::string payoffMonth() {
        const Screen status = statusScreen();
        std::string line = status.text(23, 1, 80);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }

    // The printout the print menu sends for `keys`.
    std::string printed(const std::string& keys) {
        queueKeys(vc_.device, keys);
        const std::size_t before = vc_.printer.output().size();
        LoanFile file = openFile();
        LoanState state = LoanState::load(file);
        LoanContext context{vc_.console, months_, entry_, file, state};
        printLoanInformation(context);
        return vc_.printer.output().substr(before);
    }

    std::filesystem::path path() const { return vc_.folder / entry_.fileName(); }

private:
    std::string origination_;
    std::string lastPaid_;
};

// Columns 'first' to 'last' (counted from 1) of a printed line, without blanks.
std::string column(const std::string& line, std::size_t first, std::size_t last) {
    return trimmed(line.substr(first - 1, last - first + 1));
}

// "JAN 15, 2012" as 2012-01-15.
std::string isoFromPrinted(const std::string& date) {
    static const std::vector<std::string> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    int month = 0;
    while (month < 12 && months[static_cast<std::size_t>(month)] != date.substr(0, 3)) ++month;
    const std::size_t comma = date.find(',');
    const int day = std::stoi(date.substr(4, comma - 4));
    const int year = std::stoi(date.substr(comma + 1));
    char iso[40];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month + 1, day);
    return iso;
}

bool startsWithMonth(const std::string& text) {
    static const std::string months = "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC";
    return text.size() >= 3 && text[0] != ' ' && months.find(text.substr(0, 3)) != std::string::npos;
}

// The figures of PRINT ALL PAYMENTS MADE as CSV records would hold them (without the rate):
// the opening balance, dated `opening` (the printout shows no date there), then number, date,
// payment, principal, interest, escrow and balance of each line.
std::vector<CsvRecord> printedPayments(const std::string& printout, const std::string& opening) {
    std::vector<CsvRecord> rows;
    for (const std::string& line : linesOf(printout)) {
        if (line.rfind("  OPENING BALANCE", 0) == 0) {
            rows.push_back({"0", opening, "", "", "", "", column(line, 66, 74)});
        } else if (line.size() == 74 && line.rfind("  ", 0) == 0 && startsWithMonth(line.substr(2))) {
            rows.push_back({std::to_string(rows.size()), isoFromPrinted(column(line, 1, 16)), column(line, 17, 27),
                            column(line, 28, 40), column(line, 41, 49), column(line, 50, 58), column(line, 64, 74)});
        }
    }
    return rows;
}

// The lines of PRINT FUTURE PAYMENT SCHEDULE as CSV records would hold them, the opening balance
// dated `opening`.
std::vector<CsvRecord> printedSchedule(const std::string& printout, const std::string& opening) {
    std::vector<CsvRecord> rows;
    for (const std::string& line : linesOf(printout)) {
        if (line.rfind("       OPENING BALANCE", 0) == 0) {
            rows.push_back({"0", opening, "", "", "", "", column(line, 67, 75)});
        } else if (line.size() == 75 && startsWithMonth(line.substr(7))) {
            rows.push_back({column(line, 1, 5), isoFromPrinted(column(line, 6, 21)), column(line, 22, 30),
                            column(line, 31, 41), column(line, 42, 50), column(line, 51, 59), column(line, 65, 75)});
        }
    }
    return rows;
}

const CsvRecord kPaymentsHeader = {"number", "date", "payment", "principal", "interest", "escrow", "balance", "rate_percent"};
const CsvRecord kScheduleHeader = {"number", "date", "payment", "principal", "interest", "escrow", "balance"};

// YYYY-MM-DD naming a day of the Gregorian calendar, year 0001 to 9999: what a spreadsheet or
// SQLite's date() takes as a date. (The program's calendar makes every fourth year a leap year;
// the two agree from 1901 to 2099, where these loans fall.)
bool isRealIsoDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12) return false;
    const int length = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
    return day >= 1 && day <= length;
}

TEST(LoanExport, TheDateCheckOfTheseTestsTakesRealDatesOnly) {
    for (const char* date : {"2019-03-15", "2020-02-29", "2000-02-29", "0001-01-01", "9999-12-31", "2019-12-31"})
        EXPECT_TRUE(isRealIsoDate(date)) << date;
    for (const char* date : {"opening", "", "2019-3-15", "2019-03-5", "20190315", "2019/03/15", "2019-02-29",
                             "1900-02-29", "2019-04-31", "2019-13-01", "2019-00-10", "2019-01-00", "0000-01-01",
                             "2019-03-15 ", "+019-03-15"})
        EXPECT_FALSE(isRealIsoDate(date)) << date;
}

// The rows after the header are numbered 0 (the opening row), 1, 2, ... and every one is dated.
void expectNumberedAndDated(const std::vector<CsvRecord>& rows) {
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        ASSERT_GE(rows[i].size(), 2u);
        EXPECT_EQ(rows[i][0], std::to_string(i - 1));
        EXPECT_TRUE(isRealIsoDate(rows[i][1])) << rows[i][1];
    }
}

// The columns of a schedule CSV (the rows after the header) add up in cents: in every row the
// balance before less the principal is the balance after, and principal, interest and escrow
// make the payment; the principal column totals the opening balance once the balance is 0.
void expectScheduleAddsUp(const std::vector<CsvRecord>& rows) {
    enum { kPayment = 2, kPrincipal, kInterest, kEscrow, kBalance };
    ASSERT_GE(rows.size(), 1u);
    std::int64_t principalPaid = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const CsvRecord& row = rows[i];
        SCOPED_TRACE("line " + row.at(0));
        const std::int64_t principal = centsOf(row.at(kPrincipal));
        EXPECT_EQ(centsOf(rows[i - 1].at(kBalance)) - principal, centsOf(row.at(kBalance)));
        EXPECT_EQ(principal + centsOf(row.at(kInterest)) + centsOf(row.at(kEscrow)), centsOf(row.at(kPayment)));
        principalPaid += principal;
    }
    if (rows.size() > 1) {
        EXPECT_EQ(rows.back().at(kBalance), "0.00");
        EXPECT_EQ(principalPaid, centsOf(rows.front().at(kBalance)));
    }
}

// Both CSV exports hold the printed reports' figures for the same loan: every one of them, but
// for the schedule's principal and interest, which are worked from the balances as shown so that
// they add up, and so miss the printout's own by a cent at most. Returns the payments' rates,
// one a payment.
std::vector<std::string> expectExportsMatchThePrintouts(ExportedLoan& loan, std::size_t payments) {
    const TaskResult paymentsCsv = loan.exported(ExportedReport::Payments);
    EXPECT_EQ(paymentsCsv.exitStatus, 0);
    EXPECT_EQ(paymentsCsv.standardError, "");
    std::vector<CsvRecord> rows = readCsv(paymentsCsv.standardOutput);
    EXPECT_EQ(rows.size(), payments + 2);
    EXPECT_EQ(rows.at(0), kPaymentsHeader);
    expectNumberedAndDated(rows);
    rows.erase(rows.begin());
    std::vector<std::string> rates;
    for (CsvRecord& row : rows) {
        EXPECT_EQ(row.size(), 8u);
        rates.push_back(row.back());
        row.pop_back();
    }
    EXPECT_EQ(rates.at(0), "");  // the opening row has no rate
    rates.erase(rates.begin());
    const std::vector<CsvRecord> printed = printedPayments(loan.printed(kAllPayments), loan.origination());
    EXPECT_EQ(printed.size(), payments + 1);
    EXPECT_EQ(rows, printed);

    const TaskResult scheduleCsv = loan.exported(ExportedReport::Schedule);
    EXPECT_EQ(scheduleCsv.exitStatus, 0);
    EXPECT_EQ(scheduleCsv.standardError, "");
    std::vector<CsvRecord> schedule = readCsv(scheduleCsv.standardOutput);
    EXPECT_EQ(schedule.at(0), kScheduleHeader);
    expectNumberedAndDated(schedule);
    schedule.erase(schedule.begin());
    expectScheduleAddsUp(schedule);
    const std::vector<CsvRecord> printedLines = printedSchedule(loan.printed(kSchedule), loan.lastPaid());
    EXPECT_GE(printedLines.size(), 1u);
    EXPECT_EQ(schedule.size(), printedLines.size());
    for (std::size_t i = 0; i < std::min(schedule.size(), printedLines.size()); ++i) {
        CsvRecord row = schedule[i];
        CsvRecord printedRow = printedLines[i];
        SCOPED_TRACE("line " + row.at(0));
        EXPECT_EQ(row.size(), 7u);
        if (row.size() != 7u) continue;
        // Principal and interest (columns 3 and 4) of the payment lines.
        for (std::size_t figure = 3; i > 0 && figure <= 4; ++figure) {
            EXPECT_LE(std::llabs(centsOf(row[figure]) - centsOf(printedRow[figure])), 1) << figure;
            row[figure] = printedRow[figure] = "";
        }
        EXPECT_EQ(row, printedRow);
    }
    return rates;
}

TEST(LoanExport, TheMonthlyHouseLoanOfTheTourWithAYearBoundaryExtraPaymentsAndARateChange) {
    ExportedLoan house("HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
    house.pay(415, 2019, 1200.0f);
    for (std::int16_t month = 5; month <= 12; ++month) house.pay(static_cast<std::int16_t>(month * 100 + 15), 2019, 1050.0f);
    house.pay(115, 2020, 1050.0f).changeRate(6.5f).pay(215, 2020, 1050.0f).pay(315, 2020, 2000.0f);

    const std::vector<std::string> rates = expectExportsMatchThePrintouts(house, 12);
    EXPECT_EQ(rates, (std::vector<std::string>{"7.250", "7.250", "7.250", "7.250", "7.250", "7.250", "7.250",
                                               "7.250", "7.250", "7.250", "6.500", "6.500"}));
    // The first rows as the status screen of the tour shows them: 725.00 and 723.40 interest.
    const std::string csv = house.exported(ExportedReport::Payments).standardOutput;
    EXPECT_EQ(csv.substr(0, csv.find("3,2019-06-15")),
              "number,date,payment,principal,interest,escrow,balance,rate_percent\r\n"
              "0,2019-03-15,,,,,120000.00,\r\n"
              "1,2019-04-15,1200.00,265.00,725.00,210.00,119735.00,7.250\r\n"
              "2,2019-05-15,1050.00,116.60,723.40,210.00,119618.40,7.250\r\n");
    EXPECT_NE(csv.find("\r\n9,2019-12-15,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n10,2020-01-15,"), std::string::npos);
}

// The loan of the README's tour: HOUSE with its six payments of 2019.
ExportedLoan& payTheTourPayments(ExportedLoan& house) {
    house.pay(415, 2019, 1200.0f);
    for (std::int16_t month = 5; month <= 9; ++month) house.pay(static_cast<std::int16_t>(month * 100 + 15), 2019, 1050.0f);
    return house;
}

// The README's examples, byte for byte: its "..." stands for the rows left out.
TEST(LoanExport, TheReadmesExamplesAreWhatTheTourLoanGives) {
    ExportedLoan house("HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
    payTheTourPayments(house);
    const std::string payments = house.exported(ExportedReport::Payments).standardOutput;
    const std::string paymentsShown =
        "number,date,payment,principal,interest,escrow,balance,rate_percent\r\n"
        "0,2019-03-15,,,,,120000.00,\r\n"
        "1,2019-04-15,1200.00,265.00,725.00,210.00,119735.00,7.250\r\n"
        "2,2019-05-15,1050.00,116.60,723.40,210.00,119618.40,7.250\r\n";
    EXPECT_EQ(payments.substr(0, paymentsShown.size()), paymentsShown);
    EXPECT_EQ(readCsv(payments).size(), 1u + 1u + 6u);

    const std::string schedule = house.exported(ExportedReport::Schedule).standardOutput;
    const std::string scheduleShown =
        "number,date,payment,principal,interest,escrow,balance\r\n"
        "0,2019-09-15,,,,,119144.91\r\n"
        "1,2019-10-15,1050.00,120.17,719.83,210.00,119024.74\r\n";
    const std::string lastRow = "\r\n323,2046-08-15,902.45,688.29,4.16,210.00,0.00\r\n";
    EXPECT_EQ(schedule.substr(0, scheduleShown.size()), scheduleShown);
    ASSERT_GE(schedule.size(), lastRow.size());
    EXPECT_EQ(schedule.substr(schedule.size() - lastRow.size()), lastRow);
    // The payoff month the tour's status screen shows.
    EXPECT_EQ(house.payoffMonth(), "is AUGUST, 2046");
}

// The printout rounds each line's principal on its own: on line 11 of the tour's schedule it
// shows 127.63 where the balance falls from 117910.04 to 117782.42. The CSV's principal is that
// fall, and its interest what is left of the payment.
TEST(LoanExport, TheScheduleAddsUpWhereThePrintoutsRoundedPrincipalDoesNot) {
    ExportedLoan house("HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
    payTheTourPayments(house);
    const std::vector<std::string> printed = linesOf(house.printed(kSchedule));
    EXPECT_EQ(printed.at(5 + 10), "   10  JUL 15, 2020    1050.00     126.86   713.14   210.00       117910.04");
    EXPECT_EQ(printed.at(5 + 11), "   11  AUG 15, 2020    1050.00     127.63   712.37   210.00       117782.42");

    const std::vector<CsvRecord> rows = readCsv(house.exported(ExportedReport::Schedule).standardOutput);
    ASSERT_EQ(rows.size(), 1u + 1u + 323u);
    EXPECT_EQ(rows[1 + 10], (CsvRecord{"10", "2020-07-15", "1050.00", "126.86", "713.14", "210.00", "117910.04"}));
    EXPECT_EQ(rows[1 + 11], (CsvRecord{"11", "2020-08-15", "1050.00", "127.62", "712.38", "210.00", "117782.42"}));
    EXPECT_EQ(rows[1].at(6), "119144.91");
    expectScheduleAddsUp(std::vector<CsvRecord>(rows.begin() + 1, rows.end()));
}

TEST(LoanExport, ADailyLoanPaidAfterUnevenNumbersOfDays) {
    ExportedLoan car("CAR", LoanKind::Daily, 12000.0, 7.5f, 0.0f, 400.0f, 601, 2020);
    car.pay(701, 2020, 400.0f, 30).pay(803, 2020, 400.0f, 33).pay(831, 2020, 650.0f, 28).pay(1231, 2020, 400.0f, 122);
    car.pay(201, 2021, 400.0f, 32);
    const std::vector<std::string> rates = expectExportsMatchThePrintouts(car, 5);
    EXPECT_EQ(rates, std::vector<std::string>(5, "7.500"));
    // 30 days of 7.5 % on 12000.00: 73.97 interest.
    EXPECT_NE(car.exported(ExportedReport::Payments).standardOutput.find("\r\n1,2020-07-01,400.00,326.03,73.97,0.00,11673.97,7.500\r\n"),
              std::string::npos);
}

TEST(LoanExport, OnePaymentAZeroRateAPaidOffLoanAndPagesOfPayments) {
    {
        SCOPED_TRACE("one payment");
        ExportedLoan boat("BOAT", LoanKind::Monthly, 15000.0, 8.25f, 10.0f, 300.0f, 501, 2021);
        boat.pay(601, 2021, 300.0f);
        expectExportsMatchThePrintouts(boat, 1);
    }
    {
        SCOPED_TRACE("zero rate");
        ExportedLoan loan("FAMILY", LoanKind::Monthly, 5000.0, 0.0f, 0.0f, 500.0f, 110, 2022);
        loan.pay(210, 2022, 500.0f).pay(310, 2022, 500.0f);
        EXPECT_EQ(expectExportsMatchThePrintouts(loan, 2), std::vector<std::string>(2, "0.000"));
        EXPECT_EQ(readCsv(loan.exported(ExportedReport::Schedule).standardOutput).back(),
                  (CsvRecord{"8", "2022-11-10", "500.00", "500.00", "0.00", "0.00", "0.00"}));
    }
    {
        SCOPED_TRACE("paid off");
        ExportedLoan loan("TV", LoanKind::Monthly, 900.0, 12.0f, 0.0f, 500.0f, 105, 2023);
        loan.pay(205, 2023, 500.0f).pay(305, 2023, 500.0f);
        expectExportsMatchThePrintouts(loan, 2);
        // Nothing is owed: the schedule is its opening balance alone, as printed.
        EXPECT_EQ(loan.exported(ExportedReport::Schedule).standardOutput,
                  "number,date,payment,principal,interest,escrow,balance\r\n0,2023-03-05,,,,,-86.91\r\n");
    }
    {
        SCOPED_TRACE("sixty payments over pages of the printout");
        ExportedLoan loan("LAND", LoanKind::Monthly, 60000.0, 9.0f, 25.0f, 700.0f, 1231, 2009);
        for (int k = 0; k < 60; ++k) {
            const auto month = static_cast<std::int16_t>(k % 12 + 1);
            const auto year = static_cast<std::int16_t>(2010 + k / 12);
            const int length = month == 2 ? (year % 4 == 0 ? 29 : 28) : MonthTable().days(month);
            loan.pay(static_cast<std::int16_t>(month * 100 + length), year, k % 7 == 3 ? 1500.0f : 700.0f);
        }
        expectExportsMatchThePrintouts(loan, 60);
    }
}

// A new borrower's schedule: the printout prints nothing before the first payment, the CSV the
// whole schedule counted from the origination, its first payment a month after it and its last
// in the payoff month the status screen shows.
TEST(LoanExport, ALoanWithoutPaymentsGivesItsOpeningBalanceAndItsWholeSchedule) {
    struct Case {
        std::string name;
        LoanKind kind;
        double balance;
        float rate;
        float escrow;
        float minimumPayment;
        std::int16_t originMonthDay;
        std::int16_t originYear;
        std::string openingRows;  // the CSV's first bytes: the header, the opening row, payment 1
        std::string lastRow;
    };
    const std::vector<Case> cases = {
        {"HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019,
         "number,date,payment,principal,interest,escrow,balance\r\n"
         "0,2019-03-15,,,,,120000.00\r\n"
         "1,2019-04-15,1050.00,115.00,725.00,210.00,119885.00\r\n",
         "331,2046-10-15,310.45,99.85,0.60,210.00,0.00"},
        // Daily interest: the schedule takes the monthly rule for every loan.
        {"NEW", LoanKind::Daily, 8000.0, 5.0f, 0.0f, 200.0f, 1101, 2024,
         "number,date,payment,principal,interest,escrow,balance\r\n"
         "0,2024-11-01,,,,,8000.00\r\n"
         "1,2024-12-01,200.00,166.67,33.33,0.00,7833.33\r\n",
         "44,2028-07-01,169.71,169.00,0.71,0.00,0.00"},
        // From the last day of January: February's last day, then the 31st again.
        {"CAR", LoanKind::Monthly, 3000.0, 6.0f, 0.0f, 500.0f, 131, 2024,
         "number,date,payment,principal,interest,escrow,balance\r\n"
         "0,2024-01-31,,,,,3000.00\r\n"
         "1,2024-02-29,500.00,485.00,15.00,0.00,2515.00\r\n"
         "2,2024-03-31,500.00,487.43,12.57,0.00,2027.57\r\n",
         "7,2024-08-31,53.65,53.38,0.27,0.00,0.00"},
        {"FAMILY", LoanKind::Monthly, 5000.0, 0.0f, 0.0f, 500.0f, 110, 2022,
         "number,date,payment,principal,interest,escrow,balance\r\n"
         "0,2022-01-10,,,,,5000.00\r\n"
         "1,2022-02-10,500.00,500.00,0.00,0.00,4500.00\r\n",
         "10,2022-11-10,500.00,500.00,0.00,0.00,0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedLoan loan(c.name, c.kind, c.balance, c.rate, c.escrow, c.minimumPayment, c.originMonthDay, c.originYear);
        EXPECT_EQ(loan.printed(kAllPayments), "");
        EXPECT_EQ(loan.printed(kSchedule), "");
        const TaskResult payments = loan.exported(ExportedReport::Payments);
        EXPECT_EQ(payments.exitStatus, 0);
        EXPECT_EQ(payments.standardOutput, "number,date,payment,principal,interest,escrow,balance,rate_percent\r\n0," +
                                               loan.origination() + ",,,,," + readCsv(c.openingRows)[1][6] + ",\r\n");

        const TaskResult schedule = loan.exported(ExportedReport::Schedule);
        EXPECT_EQ(schedule.exitStatus, 0);
        EXPECT_EQ(schedule.standardError, "");
        EXPECT_EQ(schedule.standardOutput.substr(0, c.openingRows.size()), c.openingRows);
        std::vector<CsvRecord> rows = readCsv(schedule.standardOutput);
        EXPECT_EQ(rows.back(), readCsv(c.lastRow + "\r\n")[0]);
        expectNumberedAndDated(rows);
        rows.erase(rows.begin());
        expectScheduleAddsUp(rows);

        const std::string& lastDate = rows.back().at(1);
        const int lastMonth = std::stoi(lastDate.substr(5, 2));
        EXPECT_EQ(loan.payoffMonth(), "is " + MonthTable().name(lastMonth) + ", " + lastDate.substr(0, 4));
    }
}

// Paying the minimum on the days the schedule names leaves the rest of the schedule as it was.
TEST(LoanExport, TheScheduleOfANewLoanGoesOnAsItsPaymentsAreMade) {
    ExportedLoan house("HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
    const std::vector<CsvRecord> before = readCsv(house.exported(ExportedReport::Schedule).standardOutput);
    house.pay(415, 2019, 1050.0f).pay(515, 2019, 1050.0f).pay(615, 2019, 1050.0f);
    const std::vector<CsvRecord> after = readCsv(house.exported(ExportedReport::Schedule).standardOutput);
    ASSERT_EQ(after.size(), before.size() - 3);
    EXPECT_EQ(after[1], (CsvRecord{"0", "2019-06-15", "", "", "", "", before[1 + 3][6]}));
    for (std::size_t i = 2; i < after.size(); ++i) {
        CsvRecord renumbered = before[i + 3];
        renumbered[0] = std::to_string(i - 1);
        EXPECT_EQ(after[i], renumbered);
    }
}

TEST(LoanExport, AScheduleThePrintoutRefusesIsRefused) {
    for (int payments : {1, 0}) {
        SCOPED_TRACE(payments);
        ExportedLoan loan("HOUSE", LoanKind::Monthly, 100000.0, 12.0f, 0.0f, 1500.0f, 101, 2020);
        if (payments > 0) loan.pay(201, 2020, 1500.0f);
        // The minimum payment no longer beats the month's interest.
        LoanFile file = loan.openFile();
        LoanRecord header = file.read(kHeaderRecord);
        header.amount = 900.0f;
        file.write(kHeaderRecord, header);
        file.close();

        EXPECT_EQ(loan.printed(kSchedule), "");
        const TaskResult schedule = loan.exported(ExportedReport::Schedule);
        EXPECT_EQ(schedule.exitStatus, 1);
        EXPECT_EQ(schedule.standardOutput, "");
        EXPECT_EQ(schedule.standardError,
                  "pennywardston: HOUSE.MLY: the minimum payment is too low for a schedule (it never pays the loan off)\n");
        EXPECT_EQ(loan.exported(ExportedReport::Payments).exitStatus, 0);
    }
}

// A schedule at a payment of the user's choosing is worked exactly as the schedule at the
// minimum payment: it is the schedule of the same loan with that amount as its minimum payment,
// which the printout shows (see expectExportsMatchThePrintouts). Below the minimum payment too,
// as long as the payment beats the month's interest and escrow; at the minimum payment it is
// the schedule itself.
TEST(LoanExport, AScheduleAtAChosenPaymentIsTheScheduleOfTheLoanWithThatMinimumPayment) {
    struct Case {
        std::string label;
        int tourPayments;  // of the README's tour: 6, or none (a new loan, counted from its origination)
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"more", 6, "1500"},         {"cents", 6, "1234.56"},     {"the minimum", 6, "1050"},
        {"less", 6, "960"},          {"all at once", 6, "99999.99"}, {"more, new loan", 0, "1500"},
        {"less, new loan", 0, "940"}, {"barely above the interest", 6, "929.84"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const float payment = typedPaymentAmount(c.typed).value();
        ExportedLoan house("HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
        ExportedLoan same("HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
        if (c.tourPayments > 0) {
            payTheTourPayments(house);
            payTheTourPayments(same);
        }
        same.changeMinimumPayment(payment);
        const TaskResult atPayment = house.exported(ExportedReport::Schedule, payment);
        EXPECT_EQ(atPayment.exitStatus, 0);
        EXPECT_EQ(atPayment.standardError, "");
        EXPECT_EQ(atPayment.standardOutput, same.exported(ExportedReport::Schedule).standardOutput);
        std::vector<CsvRecord> rows = readCsv(atPayment.standardOutput);
        expectNumberedAndDated(rows);
        rows.erase(rows.begin());
        expectScheduleAddsUp(rows);
        if (c.tourPayments > 0 && rows.size() < 1000) {
            // And as long as the printout of that loan, which numbers its lines under "###".
            const std::vector<CsvRecord> printed = printedSchedule(same.printed(kSchedule), same.lastPaid());
            EXPECT_EQ(printed.size(), rows.size());
        }
        // The payments do not depend on it.
        EXPECT_EQ(house.exported(ExportedReport::Payments, payment).standardOutput,
                  house.exported(ExportedReport::Payments).standardOutput);
    }
}

// A payment typed as the minimum payment shows it but may be the neighbouring single: 2133.14
// typed is one step from the 2133.14 stored, and the schedule at the one drifts a cent from
// the other's from payment 11 on. A payment that shows as the minimum is the minimum payment.
TEST(LoanExport, APaymentTypedAsTheMinimumPaymentGivesTheScheduleAtTheMinimumPayment) {
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "after the tour's payments" : "a new loan");
        ExportedLoan loan("HOUSE", LoanKind::Monthly, 250000.0, 6.5f, 425.0f, 2133.14f, 315, 2019);
        if (paid) loan.pay(415, 2019, 2133.14f).pay(515, 2019, 2500.0f);
        const std::optional<float> typed = typedPaymentAmount("2133.14");
        ASSERT_NE(typed, std::nullopt);
        const TaskResult minimum = loan.exported(ExportedReport::Schedule);
        ASSERT_EQ(minimum.exitStatus, 0);
        EXPECT_EQ(loan.exported(ExportedReport::Schedule, typed).standardOutput, minimum.standardOutput);
        EXPECT_EQ(loan.exported(ExportedReport::Schedule, 2133.14f).standardOutput, minimum.standardOutput);
        // A cent more is a payment of its own.
        EXPECT_NE(loan.exported(ExportedReport::Schedule, typedPaymentAmount("2133.15")).standardOutput,
                  minimum.standardOutput);
    }
}

TEST(LoanExport, TheTourLoansScheduleAtFifteenHundredAMonth) {
    ExportedLoan house("HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
    payTheTourPayments(house);
    const std::string csv = house.exported(ExportedReport::Schedule, 1500.0f).standardOutput;
    // 7.25 % of 119144.91 over twelve months is 719.83; 1500.00 less that and 210.00 escrow.
    const std::string first =
        "number,date,payment,principal,interest,escrow,balance\r\n"
        "0,2019-09-15,,,,,119144.91\r\n"
        "1,2019-10-15,1500.00,570.17,719.83,210.00,118574.74\r\n"
        "2,2019-11-15,1500.00,573.61,716.39,210.00,118001.13\r\n";
    EXPECT_EQ(csv.substr(0, first.size()), first);
    const std::vector<CsvRecord> rows = readCsv(csv);
    // Paid off in January 2031, 136 payments from now, where the minimum payment takes until August 2046.
    EXPECT_EQ(rows.back(), (CsvRecord{"136", "2031-01-15", "917.40", "703.15", "4.25", "210.00", "0.00"}));
}

// A payment that never pays the loan off is refused as the printout refuses such a schedule.
TEST(LoanExport, AChosenPaymentThatNeverPaysTheLoanOffIsRefused) {
    struct Case {
        int tourPayments;
        std::string typed;
        std::string error;
    };
    const std::vector<Case> cases = {
        // 719.83 interest and 210.00 escrow a month: 929.83 leaves the balance where it is.
        {6, "929.83", "HOUSE.MLY: a payment of 929.83 is too low for a schedule (it never pays the loan off)"},
        {6, "500", "HOUSE.MLY: a payment of 500.00 is too low for a schedule (it never pays the loan off)"},
        {6, "0", "HOUSE.MLY: a payment of 0.00 is too low for a schedule (it never pays the loan off)"},
        // 725.00 interest on the opening balance.
        {0, "935", "HOUSE.MLY: a payment of 935.00 is too low for a schedule (it never pays the loan off)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ExportedLoan house("HOUSE", LoanKind::Monthly, 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
        if (c.tourPayments > 0) payTheTourPayments(house);
        const TaskResult schedule = house.exported(ExportedReport::Schedule, typedPaymentAmount(c.typed).value());
        EXPECT_EQ(schedule.exitStatus, 1);
        EXPECT_EQ(schedule.standardOutput, "");
        EXPECT_EQ(schedule.standardError, "pennywardston: " + c.error + "\n");
    }
}

TEST(LoanExport, ADamagedFileAnUnknownNameOrAJournalLeftGiveNoCsvAndOneLine) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    writeLoanWithPayments(folder, "TWIN.MLY", 2);
    writeLoanWithPayments(folder, "TWIN.DLY", 2);
    folder.writeFile("SHORT.MLY", std::string(100, 'x'));
    std::vector<LoanRecord> records = {paymentRecord(105, 1990, 500.0, 9.5f, 50.0f, 150.0f),
                                       stateRecord(std::numeric_limits<double>::quiet_NaN(), 9.5f, 50.0f)};
    writeLoan(folder, "NAN.DLY", headerRecord(1215, 1989, 150.0f), records);
    writeLoanWithPayments(folder, "HALF.MLY", 2);
    folder.writeFile(journalNameOf("HALF.MLY"), journalOfChange(folder.readFile("HALF.MLY"), {{3, stateRecord(1.0, 2.0f, 3.0f)}}));

    struct Case {
        std::string name;
        std::string error;
    };
    const std::string in = " in " + folder.path().string();
    const std::vector<Case> cases = {
        {"SHORT", "SHORT.MLY: not a loan file (100 bytes; a loan file has 12000)"},
        {"NAN.DLY", "NAN.DLY: record 2 (the state record): the balance is not a number"},
        {"HALF", "HALF.MLY: an interrupted change waits to be rolled back; starting pennywardston in this folder does it"},
        {"BOAT", "BOAT: no such loan" + in},
        {"HOUSE.DLY", "HOUSE.DLY: no such loan" + in},
        {"hose", "hose: no such loan" + in},
        // A name is a loan of the folder, never a path.
        {"../HOUSE.MLY", "../HOUSE.MLY: no such loan" + in},
        {(folder / "HOUSE.MLY").string(), (folder / "HOUSE.MLY").string() + ": no such loan" + in},
        {"twin", "twin: two loans have this name (TWIN.DLY and TWIN.MLY); give the file name"},
        {"TWIN", "TWIN: two loans have this name (TWIN.DLY and TWIN.MLY); give the file name"},
    };
    for (const Case& c : cases) {
        for (ExportedReport report : {ExportedReport::Payments, ExportedReport::Schedule}) {
            SCOPED_TRACE(c.name);
            const TaskResult result = exportLoan(folder.handle(), c.name, report);
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(result.standardOutput, "");
            EXPECT_EQ(result.standardError, "pennywardston: " + c.error + "\n");
        }
    }
    // The folder the program was started in, or the one above, is a folder, never read as a loan
    // (tests/tasks/named_loan_test.cpp).
    for (const std::string name : {".", ".."}) {
        SCOPED_TRACE(name);
        const TaskResult result = exportLoan(folder.handle(), name, ExportedReport::Payments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_TRUE(result.standardError.starts_with("pennywardston: " + name + " is a folder, not a loan; it holds "))
            << result.standardError;
    }
    EXPECT_EQ(exportLoan(folder.handle(), "TWIN.DLY", ExportedReport::Payments).exitStatus, 0);
    EXPECT_EQ(exportLoan(folder.handle(), "HOUSE.MLY", ExportedReport::Payments).exitStatus, 0);
    // A name is matched without regard to case.
    EXPECT_EQ(exportLoan(folder.handle(), "house", ExportedReport::Payments).standardOutput,
              exportLoan(folder.handle(), "HOUSE", ExportedReport::Payments).standardOutput);
    EXPECT_EQ(exportLoan(folder.handle(), "twin.dly", ExportedReport::Payments).exitStatus, 0);
}

// No CSV cell is ever "%INF" or "%NAN": a figure that cannot be money, stored or worked out from
// figures too large for the arithmetic, refuses the export.
TEST(LoanExport, AFigureThatCannotBeMoneyGivesNoCsv) {
    TempFolder folder;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    writeLoan(folder, "SPARE.MLY", headerRecord(1215, 1989, 150.0f),
              {paymentRecord(105, 1990, 500.0, 9.5f, 50.0f, 150.0f), stateRecord(400.0, 9.5f, 50.0f),
               LoanRecord{0, 0, 300.0, kInfinity, 50.0f, 0.0f}});
    // Every figure stored is finite, but the first payment's principal is not a single.
    writeLoan(folder, "HUGE.MLY", headerRecord(1215, 1989, 150.0f),
              {paymentRecord(105, 1990, 1e300, 9.5f, 50.0f, 150.0f), stateRecord(400.0, 9.5f, 50.0f)});
    writeLoan(folder, "VAST.MLY", headerRecord(1215, 1989, 3e38f),
              {paymentRecord(105, 1990, 1000.0, 9.5f, 50.0f, 150.0f), stateRecord(1e300, 9.5f, 50.0f)});

    struct Case {
        std::string name;
        ExportedReport report;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"SPARE", ExportedReport::Payments, "SPARE.MLY: record 3: the rate is infinite"},
        {"SPARE", ExportedReport::Schedule, "SPARE.MLY: record 3: the rate is infinite"},
        {"HUGE", ExportedReport::Payments, "HUGE.MLY: payment 1: the principal is infinite"},
        // The schedule's interest would not be a single either: the printout's own refusal comes first.
        {"VAST", ExportedReport::Schedule,
         "VAST.MLY: the minimum payment is too low for a schedule (it never pays the loan off)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const TaskResult result = exportLoan(folder.handle(), c.name, c.report);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "pennywardston: " + c.error + "\n");
    }
}

}  // namespace
}  // namespace pennywardston
