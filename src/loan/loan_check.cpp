/*
 * Decides whether a loan file is whole and words the result for the user. checkLoanFile opens the
 * file, tests its kind and size, reads it in one go, looks for a journal, decodes the records and
 * hands them to checkLoanRecords. Each step runs only if the one before it passed, and the first
 * fault ends the check with a finding. An empty finding means whole, and only then are the
 * payments, balance and records filled in.
 */
#include "loan/loan_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "console/calendar.h"
#include "console/plain_figure.h"
#include "loan/durable_io.h"
#include "loan/loan_journal.h"
#include "loan/loan_summary.h"
#include "loan/month_table.h"

namespace pennywardston {

namespace {

std::string number(long value) { return std::to_string(value); }

bool realDate(std::int16_t monthDay, std::int16_t year) {
    static const MonthTable months;
    const MonthAndDay date = splitMonthDayTruncating(monthDay);
    // The month is bounded before it is used to look up a length in the table; the year is bounded
    // before the leap-year rule needs it.
    if (date.month < 1 || date.month > kDecember || year < 1 || year > 9999) return false;
    return date.day >= 1 && date.day <= monthLengthIn(year, date.month, months.days(date.month));
}

std::string dateText(const LoanRecord& record) {
    return "month-day " + number(record.monthDay) + ", year " + number(record.year);
}

// "" when every amount of `record` is finite, else which one is not and how.
std::string nonFiniteField(const LoanRecord& record) {
    const struct {
        const char* name;
        double value;
    } fields[] = {{"balance", record.balance},
                  {"rate", static_cast<double>(record.rate)},
                  {"escrow", static_cast<double>(record.escrow)},
                  {"amount", static_cast<double>(record.amount)}};
    // Stops at the first bad amount, so a record with several is reported by the earliest in the
    // list above.
    for (const auto& field : fields) {
        if (std::isnan(field.value)) return std::string("the ") + field.name + " is not a number";
        if (std::isinf(field.value)) return std::string("the ") + field.name + " is infinite";
    }
    return {};
}

// Meant for modes already known not to be a regular file; the last return covers whatever the
// tests above leave over.
std::string kindOfEntry(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

LoanCheck failed(std::string finding) {
    LoanCheck check;
    check.finding = std::move(finding);
    return check;
}

}  // namespace

// Takes the vector by value so that a whole file's records can be moved into the result. It must
// reach index 500, since at() throws std::out_of_range past the end instead of giving a finding.
LoanCheck checkLoanRecords(std::vector<LoanRecord> records) {
    LoanCheck check;
    auto record = [&](int k) -> const LoanRecord& { return records.at(static_cast<std::size_t>(k)); };

    int stateRecord = 0;
    // Ends at the first month-day 0, which is the state record; until then each record must be a
    // dated payment.
    for (int k = 1; k <= kLastPaymentRecord && stateRecord == 0; ++k) {
        const std::int16_t monthDay = record(k).monthDay;
        if (monthDay == 0) {
            stateRecord = k;
        } else if (monthDay < 0) {
            check.finding = "record " + number(k) + " has month-day " + number(monthDay) + " (a payment's is above 0)";
        } else if (!realDate(monthDay, record(k).year)) {
            check.finding = "record " + number(k) + " holds no real date (" + dateText(record(k)) + ")";
        }
        // Leaves at the first faulty payment, before its finding could be overwritten by a later
        // record's.
        if (!check.whole()) return check;
    }
    if (stateRecord == 0) return failed("no state record (no record from 1 to 499 has month-day 0)");
    // A nonzero month-day here would mean payments beyond the end of the history, or a zeroed
    // record in the middle of it.
    for (int k = stateRecord + 1; k <= kLastPaymentRecord; ++k) {
        if (record(k).monthDay != 0)
            return failed("record " + number(k) + " has month-day " + number(record(k).monthDay) +
                          " after the state record " + number(stateRecord) + " (a spare record's is 0)");
    }
    // Runs after the date checks, so a bad date in record 5 is reported before an infinite balance
    // in record 2. Spare records are not looked at.
    for (int k = 1; k <= stateRecord; ++k) {
        const std::string field = nonFiniteField(record(k));
        if (!field.empty())
            return failed("record " + number(k) + (k == stateRecord ? " (the state record)" : "") + ": " + field);
    }
    const LoanRecord& header = record(kHeaderRecord);
    // The finite test is needed besides the comparison: NaN <= 0 is false, so a NaN would
    // otherwise pass.
    if (!std::isfinite(header.amount) || header.amount <= 0.0f)
        return failed("the header (record 500) holds no minimum payment");
    if (!realDate(header.monthDay, header.year))
        return failed("the header (record 500) holds no real origination date (" + dateText(header) + ")");

    // Payments fill the records before the state record: with the state record at 7 there are 6.
    check.payments = stateRecord - 1;
    check.balance = record(stateRecord).balance;
    // Moved last, because header and the record lambda both refer into this vector, which is empty
    // afterwards.
    check.records = std::move(records);
    return check;
}

LoanCheck checkLoanFile(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO or a device of a loan's name is looked at, never waited for.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return failed(std::strerror(errno));
    // Closes the descriptor on every return below. The returned finding is built before the
    // destructor runs, so close() cannot change the errno it reports.
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};

    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return failed(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return failed("not a loan file (" + kindOfEntry(status.st_mode) + ")");
    if (status.st_size != kLoanFileSize)
        return failed("not a loan file (" + number(static_cast<long>(status.st_size)) + " bytes; a loan file has " +
                      number(kLoanFileSize) + ")");

    // One read of the whole file: the snapshot the check and any export see.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kLoanFileSize));
    const ssize_t got = readAllAt(descriptor, bytes.data(), bytes.size(), 0);
    if (got < 0) return failed(std::strerror(errno));
    // The size was right at fstat, but the file can shrink before or during the read.
    if (got < kLoanFileSize) return failed("the file ended after " + number(static_cast<long>(got)) + " bytes");

    // Looked for after the read, so a journal that appeared during it and is still there also
    // refuses the snapshot. lstat does not follow links, so even a dangling link of that name
    // counts.
    struct stat journal {};
    if (::lstat(journalPathOf(path).c_str(), &journal) == 0)
        return failed("an interrupted change waits to be rolled back; starting pennywardston in this folder does it");

    // One extra element lets the index equal the record number.
    std::vector<LoanRecord> records(static_cast<std::size_t>(kLoanRecordCount) + 1);
    for (int k = 1; k <= kLoanRecordCount; ++k) {
        LoanRecord::Bytes raw{};
        // Record k starts at (k - 1) * 24 bytes: record 1 at 0, record 500 at 11976, ending
        // exactly at 12000.
        std::memcpy(raw.data(), bytes.data() + static_cast<std::size_t>(k - 1) * LoanRecord::kSize, raw.size());
        records[static_cast<std::size_t>(k)] = LoanRecord::decode(raw);
    }
    return checkLoanRecords(std::move(records));
}

std::string loanCheckLine(std::string_view fileName, const LoanCheck& check) {
    std::string line(fileName);
    line += ": ";
    if (!check.whole()) return line + check.finding;
    return line + "ok (" + number(check.payments) + (check.payments == 1 ? " payment" : " payments") + ", balance " +
           plainFigure(kSummaryBalanceMask, check.balance) + ")";
}

}  // namespace pennywardston
