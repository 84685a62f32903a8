/*
 * Checks the CSV export of a loan against the program's own printouts, so that the two cannot
 * drift apart unnoticed. A helper class builds a loan in a virtual console's folder, posts
 * payments to it, and hands back either the export's result or the text that reached the virtual
 * printer. Parsing functions cut printed lines at fixed columns into the same records the CSV
 * reader yields, and a shared routine compares the two sets. Other tests state the expected output
 * outright, for loans whose printout is empty and for exports that must be refused with one line
 * of error and no CSV.
 */
#include "shell/loan_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "loan/loan_file.h"
#include "loan/loan_journal.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"
#include "payments/payment_posting.h"
#include "reports/print_loan_information.h"
#include "reports/report_run.h"
#include "support/csv_reader.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing;

// A loan as new loan entry makes it, with payments posted by the program's own accrual rule, in
// the folder of a virtual console that can also print its reports.
class ExportedLoan {
public:
    // Dates are month * 100 + day with the year apart, here and in pay: 315 with 2019 is March 15,
    // 2019. The kind is also the file's extension, "MLY" or "DLY".
    ExportedLoan(std::string name, std::string kind, double balance, float rate, float escrow, float minimumPayment,
                 std::int16_t originMonthDay, std::int16_t originYear)
        : entry_{name, kind} {
        // LoanTerms takes the origin date before the balance, unlike this constructor's own
        // parameter list.
        writeLoan(vc_.folder, LoanTerms{name, kind, originMonthDay, originYear, balance, rate, escrow, minimumPayment});
    }

    // `days` since the last payment, for a daily loan.
    ExportedLoan& pay(std::int16_t monthDay, std::int16_t year, float amount, std::int16_t days = 0) {
        // The file object is local to the call, so a later export or printout opens the file for
        // itself and works from what was stored.
        LoanFile file = openFile();
        // The state record has to be located anew for a payment, because it stands after the last
        // payment and moves on by one when a payment is posted: with the header as record 0, it is
        // record 13 after 12 payments.
        postPayment(file, file.locateStateRecord(), entry_.isDaily(), {monthDay, year, amount, days});
        return *this;
    }

    // What CHANGE INTEREST RATE writes: the state record's rate.
    ExportedLoan& changeRate(float rate) {
        LoanFile file = openFile();
        const int state = file.locateStateRecord();
        // Reading the whole record and writing it back with one field altered keeps the balance
        // and escrow that the state record also holds. Payments already posted lie in other
        // records and keep the rate they were made at.
        LoanRecord record = file.read(state);
        record.rate = rate;
        file.write(state, record);
        return *this;
    }

    // The name goes in without its extension, which is enough because this folder holds a single
    // loan; two loans of one name would be refused.
    TaskResult exported(ExportedReport report) const {
        return exportLoan(vc_.folder.handle(), entry_.trimmedName(), report);
    }

    // The printout the print menu sends for `keys`.
    std::string printed(const std::string& keys) {
        // The keys must be in the queue before the menu runs, since nothing can be typed while
        // printLoanInformation is waiting for them.
        queueKeys(vc_.device, keys);
        // The virtual printer gathers the output of successive calls in one string. Remembering
        // its length beforehand lets the last line return just the text of this call.
        const std::size_t before = vc_.printer.output().size();
        LoanFile file = openFile();
        // The state is loaded here and not kept in the class, so that the printout takes in
        // payments and rate changes made since an earlier call.
        LoanState state = LoanState::load(file);
        LoanContext context{vc_.console, months_, entry_, file, state};
        printLoanInformation(context);
        return vc_.printer.output().substr(before);
    }

    std::filesystem::path path() const { return vc_.folder / entry_.fileName(); }
    LoanFile openFile() const { return LoanFile::open(vc_.folder.handle(), entry_.fileName()); }
    const TempFolder& folder() const { return vc_.folder; }

private:
    VirtualConsole vc_;
    MonthTable months_;
    LoanEntry entry_;
};

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Text of blanks alone, or none at all, gives an empty string. Without this check the npos
    // result would reach substr as a start position and make it throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Columns 'first' to 'last' (counted from 1) of a printed line, without blanks.
std::string column(const std::string& line, std::size_t first, std::size_t last) {
    // Columns 17 to 27, for example, are the 11 characters from index 16. A last column beyond the
    // end of the line is clipped by substr, but a first column beyond it throws.
    return trimmed(line.substr(first - 1, last - first + 1));
}

// "JAN 15, 2012" as 2012-01-15.
std::string isoFromPrinted(const std::string& date) {
    static const std::vector<std::string> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Counts from 0, with 1 added when the date is written, so "JAN" gives 01. The bound of 12
    // ends the search for a text that is no month.
    int month = 0;
    while (month < 12 && months[static_cast<std::size_t>(month)] != date.substr(0, 3)) ++month;
    const std::size_t comma = date.find(',');
    // In "JAN 15, 2012" the comma is at index 6, so the day is the 2 characters from index 4. For
    // both the day and the year std::stoi skips leading blanks, which lets a day padded to two
    // places through.
    const int day = std::stoi(date.substr(4, comma - 4));
    const int year = std::stoi(date.substr(comma + 1));
    char iso[40];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month + 1, day);
    return iso;
}

bool startsWithMonth(const std::string& text) {
    static const std::string months = "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC";
    // The names are looked up in one string with blanks between them, so a text starting with a
    // blank has to be ruled out first: " FE" would otherwise be found across the gap between JAN
    // and FEB.
    return text.size() >= 3 && text[0] != ' ' && months.find(text.substr(0, 3)) != std::string::npos;
}

// The figures of PRINT ALL PAYMENTS MADE as CSV records would hold them (without the rate):
// the opening balance, then date, payment, principal, interest, escrow and balance of each line.
std::vector<CsvRecord> printedPayments(const std::string& printout) {
    std::vector<CsvRecord> rows;
    for (const std::string& line : linesOf(printout)) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a test for a prefix.
        if (line.rfind("  OPENING BALANCE", 0) == 0) {
            // The opening row has a word in place of a date and a balance as its last cell. The
            // four empty cells between them give it the same six cells as a payment's row.
            rows.push_back({"opening", "", "", "", "", column(line, 66, 74)});
        } else if (line.size() == 74 && line.rfind("  ", 0) == 0 && startsWithMonth(line.substr(2))) {
            // Only lines of exactly 74 characters with a month name after two blanks get here;
            // other lines, such as headings, are passed over. Columns 59 to 63 are not read. The
            // numbers are compared as text, so a difference in the number of decimals also counts
            // as a mismatch.
            rows.push_back({isoFromPrinted(column(line, 1, 16)), column(line, 17, 27), column(line, 28, 40),
                            column(line, 41, 49), column(line, 50, 58), column(line, 64, 74)});
        }
    }
    return rows;
}

// The lines of PRINT FUTURE PAYMENT SCHEDULE as CSV records would hold them.
std::vector<CsvRecord> printedSchedule(const std::string& printout) {
    std::vector<CsvRecord> rows;
    for (const std::string& line : linesOf(printout)) {
        if (line.rfind("       OPENING BALANCE", 0) == 0) {
            // The word "opening" stands in the date cell, and the number cell before it stays
            // empty, as in the export's own row ",opening,,,,,-86.91".
            rows.push_back({"", "opening", "", "", "", "", column(line, 67, 75)});
        } else if (line.size() == 75 && startsWithMonth(line.substr(7))) {
            // A schedule line is one character longer than a payment line and starts with the
            // payment's number in columns 1 to 5. That moves the month name to index 7, where the
            // condition looks for it.
            rows.push_back({column(line, 1, 5), isoFromPrinted(column(line, 6, 21)), column(line, 22, 30),
                            column(line, 31, 41), column(line, 42, 50), column(line, 51, 59), column(line, 65, 75)});
        }
    }
    return rows;
}

// The opening row and the payment rows of the export have the same seven cells as this header, the
// rate last, which is why the rate can be taken off with pop_back before the comparison.
const CsvRecord kPaymentsHeader = {"date", "payment", "principal", "interest", "escrow", "balance", "rate"};
const CsvRecord kScheduleHeader = {"number", "date", "payment", "principal", "interest", "escrow", "balance"};

// Every figure of both CSV exports equals the printed report's for the same loan; returns the
// payments' rates, one a payment.
std::vector<std::string> expectExportsMatchThePrintouts(ExportedLoan& loan, std::size_t payments) {
    // The payments argument is the number the caller posted. It fixes the number of rows
    // independently of both outputs, so a payment missing from the export and the printout alike
    // is still noticed.
    const TaskResult paymentsCsv = loan.exported(ExportedReport::Payments);
    EXPECT_EQ(paymentsCsv.exitStatus, 0);
    EXPECT_EQ(paymentsCsv.standardError, "");
    std::vector<CsvRecord> rows = readCsv(paymentsCsv.standardOutput);
    // Two rows come on top of the payments: the header and the opening balance.
    EXPECT_EQ(rows.size(), payments + 2);
    EXPECT_EQ(rows.at(0), kPaymentsHeader);
    rows.erase(rows.begin());
    std::vector<std::string> rates;
    for (CsvRecord& row : rows) {
        EXPECT_EQ(row.size(), 7u);
        // The printout has no rate column, so the rate is moved out of the row into its own list,
        // which the caller checks against the rates it used.
        rates.push_back(row.back());
        row.pop_back();
    }
    EXPECT_EQ(rates.at(0), "");  // the opening row has no rate
    rates.erase(rates.begin());
    const std::vector<CsvRecord> printed = printedPayments(loan.printed(kAllPayments));
    // The printout has no counterpart of the CSV header, hence one row more than the payments and
    // not two.
    EXPECT_EQ(printed.size(), payments + 1);
    EXPECT_EQ(rows, printed);

    const TaskResult scheduleCsv = loan.exported(ExportedReport::Schedule);
    EXPECT_EQ(scheduleCsv.exitStatus, 0);
    EXPECT_EQ(scheduleCsv.standardError, "");
    std::vector<CsvRecord> schedule = readCsv(scheduleCsv.standardOutput);
    EXPECT_EQ(schedule.at(0), kScheduleHeader);
    schedule.erase(schedule.begin());
    const std::vector<CsvRecord> printedLines = printedSchedule(loan.printed(kSchedule));
    // Two empty lists would compare equal below. Asking for at least the opening line makes a
    // schedule the parser did not recognise fail.
    EXPECT_GE(printedLines.size(), 1u);
    EXPECT_EQ(schedule, printedLines);
    return rates;
}

TEST(LoanExport, TheMonthlyHouseLoanOfTheTourWithAYearBoundaryExtraPaymentsAndARateChange) {
    // One month's interest is 120000.00 * 7.25 % / 12 = 725.00. Of the first payment of 1200.00,
    // 210.00 goes to escrow and 265.00 is left for principal.
    ExportedLoan house("HOUSE", "MLY", 120000.0, 7.25f, 210.0f, 1050.0f, 315, 2019);
    house.pay(415, 2019, 1200.0f);
    for (std::int16_t month = 5; month <= 12; ++month) house.pay(static_cast<std::int16_t>(month * 100 + 15), 2019, 1050.0f);
    // The rate changes after the tenth payment: one in April, eight from May to December and one
    // in January. The last two payments carry 6.500, and the ten before them must still show
    // 7.250.
    house.pay(115, 2020, 1050.0f).changeRate(6.5f).pay(215, 2020, 1050.0f).pay(315, 2020, 2000.0f);

    const std::vector<std::string> rates = expectExportsMatchThePrintouts(house, 12);
    EXPECT_EQ(rates, (std::vector<std::string>{"7.250", "7.250", "7.250", "7.250", "7.250", "7.250", "7.250",
                                               "7.250", "7.250", "7.250", "6.500", "6.500"}));
    // The first rows as the status screen of the tour shows them: 725.00 and 723.40 interest.
    const std::string csv = house.exported(ExportedReport::Payments).standardOutput;
    // The text is cut before the third payment, so the header, the opening row, two payments and
    // their line ends are compared exactly.
    EXPECT_EQ(csv.substr(0, csv.find("2019-06-15")),
              "date,payment,principal,interest,escrow,balance,rate\r\n"
              "opening,,,,,120000.00,\r\n"
              "2019-04-15,1200.00,265.00,725.00,210.00,119735.00,7.250\r\n"
              "2019-05-15,1050.00,116.60,723.40,210.00,119618.40,7.250\r\n");
    // The rows on both sides of the new year must carry their own years.
    EXPECT_NE(csv.find("\r\n2019-12-15,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n2020-01-15,"), std::string::npos);
}

TEST(LoanExport, ADailyLoanPaidAfterUnevenNumbersOfDays) {
    ExportedLoan car("CAR", "DLY", 12000.0, 7.5f, 0.0f, 400.0f, 601, 2020);
    // The days are counted by the caller and must fit the dates: July 1 to August 3 is 33, August
    // 31 to December 31 is 122. Interest uses a year of 365 days although 2020 is a leap year:
    // 12000.00 * 7.5 % * 30 / 365 = 73.97, where 366 would give 73.77.
    car.pay(701, 2020, 400.0f, 30).pay(803, 2020, 400.0f, 33).pay(831, 2020, 650.0f, 28).pay(1231, 2020, 400.0f, 122);
    car.pay(201, 2021, 400.0f, 32);
    const std::vector<std::string> rates = expectExportsMatchThePrintouts(car, 5);
    EXPECT_EQ(rates, std::vector<std::string>(5, "7.500"));
    // 30 days of 7.5 % on 12000.00: 73.97 interest.
    EXPECT_NE(car.exported(ExportedReport::Payments).standardOutput.find("\r\n2020-07-01,400.00,326.03,73.97,0.00,11673.97,7.500\r\n"),
              std::string::npos);
}

TEST(LoanExport, OnePaymentAZeroRateAPaidOffLoanAndPagesOfPayments) {
    {
        SCOPED_TRACE("one payment");
        ExportedLoan boat("BOAT", "MLY", 15000.0, 8.25f, 10.0f, 300.0f, 501, 2021);
        boat.pay(601, 2021, 300.0f);
        expectExportsMatchThePrintouts(boat, 1);
    }
    {
        SCOPED_TRACE("zero rate");
        ExportedLoan loan("FAMILY", "MLY", 5000.0, 0.0f, 0.0f, 500.0f, 110, 2022);
        loan.pay(210, 2022, 500.0f).pay(310, 2022, 500.0f);
        EXPECT_EQ(expectExportsMatchThePrintouts(loan, 2), std::vector<std::string>(2, "0.000"));
        // Two payments of 500.00 leave 4000.00 of the 5000.00. Without interest that takes eight
        // more, the last one eight months after March 10. The schedule numbers its payments from
        // 1, not on from those already made.
        EXPECT_EQ(readCsv(loan.exported(ExportedReport::Schedule).standardOutput).back(),
                  (CsvRecord{"8", "2022-11-10", "500.00", "500.00", "0.00", "0.00", "0.00"}));
    }
    {
        SCOPED_TRACE("paid off");
        ExportedLoan loan("TV", "MLY", 900.0, 12.0f, 0.0f, 500.0f, 105, 2023);
        // The first month's interest is 9.00, which leaves 900.00 - 491.00 = 409.00. The second is
        // 4.09, so 495.91 goes to principal and the balance ends at -86.91, an overpayment.
        loan.pay(205, 2023, 500.0f).pay(305, 2023, 500.0f);
        expectExportsMatchThePrintouts(loan, 2);
        // Nothing is owed: the schedule is its opening balance alone, as printed.
        EXPECT_EQ(loan.exported(ExportedReport::Schedule).standardOutput,
                  "number,date,payment,principal,interest,escrow,balance\r\n,opening,,,,,-86.91\r\n");
    }
    {
        SCOPED_TRACE("sixty payments over pages of the printout");
        ExportedLoan loan("LAND", "MLY", 60000.0, 9.0f, 25.0f, 700.0f, 1231, 2009);
        // Payments fall on the last day of 60 months in a row from January 2010. The index gives
        // the month as its remainder by 12 and the year as its quotient, so k = 13 is February
        // 2011.
        for (int k = 0; k < 60; ++k) {
            const auto month = static_cast<std::int16_t>(k % 12 + 1);
            const auto year = static_cast<std::int16_t>(2010 + k / 12);
            // Dividing by 4 is enough to find the leap year within 2010 to 2014, where only 2012
            // is one.
            const int length = month == 2 ? (year % 4 == 0 ? 29 : 28) : MonthTable().days(month);
            // An extra amount is paid at k = 3, 10, 17 and so on up to 59, nine times in all, so
            // principal does not simply grow evenly from line to line.
            loan.pay(static_cast<std::int16_t>(month * 100 + length), year, k % 7 == 3 ? 1500.0f : 700.0f);
        }
        expectExportsMatchThePrintouts(loan, 60);
    }
}

TEST(LoanExport, ALoanWithoutPaymentsGivesItsOpeningBalanceAndAnEmptySchedule) {
    ExportedLoan loan("NEW", "DLY", 8000.0, 5.0f, 0.0f, 200.0f, 1101, 2024);
    // Without payments both reports print nothing at all, while the export still gives a header.
    // The shared comparison cannot be used for such a loan, so the expected text is written out
    // here.
    EXPECT_EQ(loan.printed(kAllPayments), "");
    EXPECT_EQ(loan.printed(kSchedule), "");
    const TaskResult payments = loan.exported(ExportedReport::Payments);
    EXPECT_EQ(payments.exitStatus, 0);
    EXPECT_EQ(payments.standardOutput, "date,payment,principal,interest,escrow,balance,rate\r\nopening,,,,,8000.00,\r\n");
    const TaskResult schedule = loan.exported(ExportedReport::Schedule);
    EXPECT_EQ(schedule.exitStatus, 0);
    // This differs from a loan that is paid off: there the schedule still has its opening row,
    // here it has the header alone.
    EXPECT_EQ(schedule.standardOutput, "number,date,payment,principal,interest,escrow,balance\r\n");
}

TEST(LoanExport, AScheduleThePrintoutRefusesIsRefused) {
    ExportedLoan loan("HOUSE", "MLY", 100000.0, 12.0f, 0.0f, 1500.0f, 101, 2020);
    // A month's interest on 100000.00 at 12 % is 1000.00, so this payment takes 500.00 off the
    // balance. The next month's interest is 995.00, more than the 900.00 set below.
    loan.pay(201, 2020, 1500.0f);
    // The minimum payment no longer beats the month's interest.
    LoanFile file = loan.openFile();
    LoanRecord header = file.read(kHeaderRecord);
    header.amount = 900.0f;
    file.write(kHeaderRecord, header);
    // Closed by hand because the variable lives to the end of the test, while the printout and the
    // export open the same file again.
    file.close();

    EXPECT_EQ(loan.printed(kSchedule), "");
    const TaskResult schedule = loan.exported(ExportedReport::Schedule);
    EXPECT_EQ(schedule.exitStatus, 1);
    EXPECT_EQ(schedule.standardOutput, "");
    EXPECT_EQ(schedule.standardError,
              "pennywardston: HOUSE.MLY: the minimum payment is too low for a schedule (it never pays the loan off)\n");
    // The refusal concerns the schedule only; payments already made can still be exported.
    EXPECT_EQ(loan.exported(ExportedReport::Payments).exitStatus, 0);
}

TEST(LoanExport, ADamagedFileAnUnknownNameOrAJournalLeftGiveNoCsvAndOneLine) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    writeLoanWithPayments(folder, "TWIN.MLY", 2);
    writeLoanWithPayments(folder, "TWIN.DLY", 2);
    folder.writeFile("SHORT.MLY", std::string(100, 'x'));
    std::vector<LoanRecord> records = {paymentRecord(105, 1990, 500.0, 9.5f, 50.0f, 150.0f),
                                       stateRecord(std::numeric_limits<double>::quiet_NaN(), 9.5f, 50.0f)};
    // The header is record 0 and the single payment record 1, so the state record with the bad
    // balance is the record 2 named in the message.
    writeLoan(folder, "NAN.DLY", headerRecord(1215, 1989, 150.0f), records);
    writeLoanWithPayments(folder, "HALF.MLY", 2);
    // The loan file itself is intact. It is the journal beside it that makes the export refuse,
    // and the message leaves the rolling back to the program's next start.
    folder.writeFile(journalNameOf("HALF.MLY"), journalOfChange(folder.readFile("HALF.MLY"), {{3, stateRecord(1.0, 2.0f, 3.0f)}}));

    struct Case {
        std::string name;
        std::string error;
    };
    const std::string in = " in " + folder.path().string();
    // Names are echoed as they were given, "hose" and "twin" in small letters. A name with an
    // extension must match that file alone: HOUSE.DLY is not found although HOUSE.MLY is there.
    const std::vector<Case> cases = {
        {"SHORT", "SHORT.MLY: not a loan file (100 bytes; a loan file has 12000)"},
        {"NAN.DLY", "NAN.DLY: record 2 (the state record): the balance is not a number"},
        {"HALF", "HALF.MLY: an interrupted change waits to be rolled back; starting pennywardston in this folder does it"},
        {"BOAT", "BOAT: no such loan" + in},
        {"HOUSE.DLY", "HOUSE.DLY: no such loan" + in},
        {"hose", "hose: no such loan" + in},
        {"twin", "twin: two loans have this name (TWIN.DLY and TWIN.MLY); give the file name"},
        {"TWIN", "TWIN: two loans have this name (TWIN.DLY and TWIN.MLY); give the file name"},
    };
    for (const Case& c : cases) {
        // Both reports must give the same message, since these errors concern the loan file or its
        // name and not the figures of one report.
        for (ExportedReport report : {ExportedReport::Payments, ExportedReport::Schedule}) {
            SCOPED_TRACE(c.name);
            const TaskResult result = exportLoan(folder.handle(), c.name, report);
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_EQ(result.standardOutput, "");
            EXPECT_EQ(result.standardError, "pennywardston: " + c.error + "\n");
        }
    }
    // The full file name settles which of the twins is meant. The damaged loans in the same folder
    // do not get in the way of exporting a sound one.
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
    // The infinite rate is in record 3, after the state record, so it belongs to no payment. It is
    // refused all the same, for either report.
    writeLoan(folder, "SPARE.MLY", headerRecord(1215, 1989, 150.0f),
              {paymentRecord(105, 1990, 500.0, 9.5f, 50.0f, 150.0f), stateRecord(400.0, 9.5f, 50.0f),
               LoanRecord{0, 0, 300.0, kInfinity, 50.0f, 0.0f}});
    // Every figure stored is finite, but the first payment's principal is not a single.
    writeLoan(folder, "HUGE.MLY", headerRecord(1215, 1989, 150.0f),
              {paymentRecord(105, 1990, 1e300, 9.5f, 50.0f, 150.0f), stateRecord(400.0, 9.5f, 50.0f)});
    // Both outsize figures are finite as stored: 3e38 lies just below the largest single, about
    // 3.4e38, and 1e300 fits a double. A month's interest on 1e300 is far above the minimum
    // payment, which brings on the refusal expected below.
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
