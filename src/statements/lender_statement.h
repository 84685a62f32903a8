// A lender's statement as the import and the reconciliation read it: a CSV file (RFC 4180,
// base/csv_reader.h) as a servicer's download comes, with a header row and one transaction a row
// after it, each dated (base/written_date.h). The columns are found by their header
// (statements/statement_columns.h); other columns are left alone.
//
// The file's own shape is taken as it comes:
//   - the header is the first line that names the columns the task needs (a date and an
//     amount); up to kMostLinesAboveHeader lines above it that are not blank (the account's name
//     and number, the statement's period) are passed over, whatever they hold;
//   - the separator is found from the header line: a comma, a semicolon or a tab;
//   - an empty last column is taken: a file whose rows all end in one more separator than the
//     header (or one less, where the header ends in one); otherwise every row must have as many
//     fields as the header, so that an amount written with a thousands separator but without
//     quotes (2019-04-15,1,050.00) is refused instead of being read a column off;
//   - the rows come in date order, whichever way the file lists them: rows of one date keep the
//     file's order, or its reverse in a file listed newest first throughout (whose rows of one
//     date are newest first too).
// Blank rows (an empty line, or nothing but empty fields) are passed over, and so is the opening
// row of the program's own --export: a row numbered 0 that holds no payment. A row whose payment
// is negative or zero (an escrow disbursement, a fee reversal) is not a payment: it is left out
// and listed. Rows that a --skip rule names are left out and counted. More payment rows than a
// loan file can hold are refused as soon as they are read, so that a file of any size costs at
// most its own size and a few rows. A fault is a StatementRefused naming the line. Cells are
// given as written, without the blanks around them; they are read as figures by whoever takes
// them. Pure, no I/O.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.h"
#include "statements/statement_columns.h"

namespace pennywardston {

inline constexpr int kMostLinesAboveHeader = 20;
// A loan file holds at most this many payments; no statement a task can use holds more rows.
inline constexpr std::size_t kMostStatementRows = 498;
// Rows that are not payments listed one by one; the rest are counted.
inline constexpr std::size_t kMostListedNotPayments = 100;

struct StatementRow {
    int line = 0;
    CalendarDate date;
    // Each field's cell; none where the file has no column for it or the cell is empty.
    std::array<std::optional<std::string>, kStatementFieldCount> cells;

    const std::optional<std::string>& cell(StatementField field) const { return cells[static_cast<std::size_t>(field)]; }
};

// What a task reads of a statement.
struct StatementReading {
    StatementFields fields;
    ColumnNames names = {};            // --columns
    std::vector<SkipRule> skips = {};  // --skip
};

// A row left out because its payment is negative or zero.
struct NotAPayment {
    int line = 0;
    CalendarDate date;
    std::string payment;  // the cell as written
};

struct Statement {
    std::vector<StatementRow> rows;          // in date order
    std::vector<NotAPayment> notPayments;    // the first kMostListedNotPayments of them
    std::size_t notPaymentCount = 0;         // all of them
    std::size_t skippedCount = 0;            // rows a --skip rule left out

    std::size_t leftOut() const { return notPaymentCount + skippedCount; }
};

Statement readStatement(std::string_view csv, const StatementReading& reading);

// The standard error lines that list the rows left out as not payments ("pennywardston:
// lender.csv: line 7: 2019-08-20 -1850.00 is not a payment; left out"), the ones beyond the
// listed counted in one more line.
std::string notPaymentLines(std::string_view fileName, const Statement& statement);

}  // namespace pennywardston
