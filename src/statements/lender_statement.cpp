#include "statements/lender_statement.h"

#include <algorithm>
#include <array>

#include "base/csv_reader.h"
#include "base/standard_error.h"
#include "base/written_date.h"
#include "base/written_figure.h"

namespace pennywardston {

namespace {

constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};

bool allEmpty(const CsvRow& row) {
    return std::all_of(row.fields.begin(), row.fields.end(),
                       [](const std::string& field) { return withoutBlanksAround(field).empty(); });
}

std::optional<std::string> cellAt(const CsvRow& row, std::optional<std::size_t> column) {
    if (!column || *column >= row.fields.size()) return std::nullopt;
    const std::string_view cell = withoutBlanksAround(row.fields[*column]);
    if (cell.empty()) return std::nullopt;
    return std::string(cell);
}

// The opening row of --export: number 0, no payment.
bool exportOpeningRow(const CsvRow& row, const StatementColumns& columns) {
    return columns.number && cellAt(row, columns.number) == "0" && !cellAt(row, columns.of(StatementField::Payment));
}

// Where the header stands with one separator: its line and its row.
struct HeaderFound {
    char separator = ',';
    CsvRow row;
};

// The header when the file is read with `separator`: the first of its first lines that are not
// blank that names the fields. A line above it that is no CSV (a quote in an account's name) is
// passed over.
std::optional<HeaderFound> headerWith(std::string_view csv, char separator, const StatementReading& reading) {
    CsvReader reader(csv, separator);
    for (int looked = 0; looked <= kMostLinesAboveHeader;) {
        std::optional<CsvRow> row;
        try {
            reader.skipEmptyLines();
            row = reader.next();
        } catch (const CsvSyntaxError&) {
            ++looked;
            continue;
        }
        if (!row) return std::nullopt;
        if (allEmpty(*row)) continue;
        if (namesTheFields(row->fields, reading.fields, reading.names)) return HeaderFound{separator, std::move(*row)};
        ++looked;
    }
    return std::nullopt;
}

// The header and its separator: of the separators that give one, the one whose header comes
// first, then the one that splits it into more columns, then a comma before a semicolon before a
// tab. A file in which none gives one is refused for what its first line lacks.
HeaderFound findHeader(std::string_view csv, const StatementReading& reading) {
    std::optional<HeaderFound> best;
    for (char separator : kSeparators) {
        std::optional<HeaderFound> found = headerWith(csv, separator, reading);
        if (!found) continue;
        if (!best || found->row.line < best->row.line ||
            (found->row.line == best->row.line && found->row.fields.size() > best->row.fields.size()))
            best = std::move(found);
    }
    if (best) return *best;
    CsvReader reader(csv);
    try {
        for (reader.skipEmptyLines(); std::optional<CsvRow> row = reader.next(); reader.skipEmptyLines()) {
            if (allEmpty(*row)) continue;
            findStatementColumns(row->fields, row->line, reading.fields, reading.names);
            break;
        }
    } catch (const CsvSyntaxError& error) {
        throw StatementRefused(error.line, error.what());
    }
    throw StatementRefused(0, "no header row (a line that names the columns, e.g. date,payment)");
}

// How many fields a row has, as the file's first row decides: the header's count, one more
// (every row ending in a separator the header does not) or one less (the header ending in one
// that the rows do not).
class FieldCount {
public:
    explicit FieldCount(const std::vector<std::string>& header) : header_(header.size()) {
        headerEndsEmpty_ = header.size() > 1 && withoutBlanksAround(header.back()).empty();
    }

    void check(const CsvRow& row) {
        if (!decided_) {
            const std::size_t size = row.fields.size();
            expected_ = header_;
            if (size == header_ + 1 && withoutBlanksAround(row.fields.back()).empty()) {
                expected_ = size;
                trailingEmpty_ = true;
            } else if (size + 1 == header_ && headerEndsEmpty_) {
                expected_ = size;
            }
            decided_ = true;
        }
        const bool shaped = row.fields.size() == expected_ &&
                            (!trailingEmpty_ || withoutBlanksAround(row.fields.back()).empty());
        if (!shaped)
            throw StatementRefused(row.line, std::to_string(row.fields.size()) + " fields where " +
                                                 (expected_ == header_ ? "the header has " : "the rows before have ") +
                                                 std::to_string(expected_) +
                                                 " (a figure written with a comma must be in quotes)");
    }

private:
    std::size_t header_;
    bool headerEndsEmpty_ = false;
    bool decided_ = false;
    std::size_t expected_ = 0;
    bool trailingEmpty_ = false;
};

// The columns of the --skip rules, found in the header.
std::vector<std::size_t> skipColumns(const CsvRow& header, const std::vector<SkipRule>& skips) {
    std::vector<std::size_t> columns;
    for (const SkipRule& rule : skips) {
        const std::optional<std::size_t> column = columnHeaded(header.fields, rule.column);
        if (!column)
            throw StatementRefused(header.line, "no column headed " + quotedCell(rule.column) +
                                                    " (named with --skip), or two are");
        columns.push_back(*column);
    }
    return columns;
}

// A payment cell that is a figure of no more than 0.
bool noPayment(const std::optional<std::string>& cell) {
    if (!cell) return false;
    const std::optional<std::string> digits = figureDigits(*cell, FigureUnit::Money);
    if (!digits) return false;
    return digits->starts_with('-') || digits->find_first_not_of("0.") == std::string::npos;
}

// Rows in date order; of one date, in the file's order, or in its reverse when the file lists
// its dates newest first throughout.
void putInDateOrder(std::vector<StatementRow>& rows) {
    bool fallen = false;
    bool risen = false;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const int step = dayNumber(rows[k].date) - dayNumber(rows[k - 1].date);
        fallen = fallen || step < 0;
        risen = risen || step > 0;
    }
    if (fallen && !risen) std::reverse(rows.begin(), rows.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StatementRow& a, const StatementRow& b) { return dayNumber(a.date) < dayNumber(b.date); });
}

}  // namespace

Statement readStatement(std::string_view csv, const StatementReading& reading) {
    const HeaderFound header = findHeader(csv, reading);
    const StatementColumns columns = findStatementColumns(header.row.fields, header.row.line, reading.fields, reading.names);
    const std::vector<std::size_t> skips = skipColumns(header.row, reading.skips);
    FieldCount fieldCount(header.row.fields);

    Statement statement;
    CsvReader reader(csv, header.separator);
    bool pastHeader = false;
    for (;;) {
        std::optional<CsvRow> row;
        try {
            reader.skipEmptyLines();
            row = reader.next();
        } catch (const CsvSyntaxError& error) {
            if (error.line <= header.row.line) continue;
            throw StatementRefused(error.line, error.what());
        }
        if (!row) break;
        if (!pastHeader) {
            pastHeader = row->line == header.row.line;
            continue;
        }
        if (allEmpty(*row)) continue;
        fieldCount.check(*row);
        if (exportOpeningRow(*row, columns)) continue;
        bool skipped = false;
        for (std::size_t k = 0; k < skips.size() && !skipped; ++k)
            skipped = skippedBy(reading.skips[k], skips[k] < row->fields.size() ? row->fields[skips[k]] : "");
        if (skipped) {
            ++statement.skippedCount;
            continue;
        }

        StatementRow read;
        read.line = row->line;
        for (std::size_t field = 0; field < kStatementFieldCount; ++field) read.cells[field] = cellAt(*row, columns.at[field]);
        const std::optional<std::string>& date = read.cell(StatementField::Date);
        if (!date) throw StatementRefused(row->line, "no date");
        const std::optional<CalendarDate> day = readWrittenDate(*date);
        if (!day)
            throw StatementRefused(row->line, "date " + quotedCell(*date) + " is not a date (" +
                                                  std::string(kWrittenDateForms) + ")");
        read.date = *day;
        if (noPayment(read.cell(StatementField::Payment))) {
            if (statement.notPayments.size() < kMostListedNotPayments)
                statement.notPayments.push_back({read.line, read.date, *read.cell(StatementField::Payment)});
            ++statement.notPaymentCount;
            continue;
        }
        if (statement.rows.size() == kMostStatementRows)
            throw StatementRefused(row->line, "more than " + std::to_string(kMostStatementRows) +
                                                  " payments (a loan file holds at most " +
                                                  std::to_string(kMostStatementRows) + ")");
        statement.rows.push_back(std::move(read));
    }
    putInDateOrder(statement.rows);
    return statement;
}

std::string notPaymentLines(std::string_view fileName, const Statement& statement) {
    std::string lines;
    for (const NotAPayment& row : statement.notPayments)
        lines += standardErrorLine(std::string(fileName) + ": line " + std::to_string(row.line) + ": " + isoDate(row.date) +
                                   " " + quotedCell(row.payment) + " is not a payment; left out");
    if (const std::size_t more = statement.notPaymentCount - statement.notPayments.size(); more > 0)
        lines += standardErrorLine(std::string(fileName) + ": " + std::to_string(more) + " more " +
                                   (more == 1 ? "row that is not a payment" : "rows that are not payments") + "; left out");
    return lines;
}

}  // namespace pennywardston
