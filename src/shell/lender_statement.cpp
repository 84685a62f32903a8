/*
 * Turns a statement's CSV text into dated rows. The text is split into rows, the first one that is
 * not blank is matched to the wanted fields, and each later row is skipped, refused or stored with
 * its cells in field order. The first fault throws, so a caller gets the whole statement or none
 * of it.
 */
#include "shell/lender_statement.h"

#include <algorithm>

#include "base/csv_reader.h"
#include "base/written_date.h"
#include "base/written_figure.h"

namespace pennywardston {

namespace {

// A row without any fields counts as empty too, since all_of holds for an empty range.
bool allEmpty(const CsvRow& row) {
    return std::all_of(row.fields.begin(), row.fields.end(),
                       [](const std::string& field) { return withoutBlanksAround(field).empty(); });
}

// A missing column and a blank cell both give none, so callers need not tell them apart. The index
// must lie within the row, or at() throws.
std::optional<std::string> cellAt(const CsvRow& row, std::optional<std::size_t> column) {
    if (!column) return std::nullopt;
    const std::string_view cell = withoutBlanksAround(row.fields.at(*column));
    if (cell.empty()) return std::nullopt;
    return std::string(cell);
}

// The opening row of --export: number 0, no payment.
bool exportOpeningRow(const CsvRow& row, const StatementColumns& columns) {
    return columns.number && withoutBlanksAround(row.fields.at(*columns.number)) == "0" &&
           !cellAt(row, columns.of(StatementField::Payment));
}

}  // namespace

std::vector<StatementRow> readStatement(std::string_view csv, const StatementFields& fields, const ColumnNames& names) {
    CsvText text;
    try {
        text = readCsvText(csv);
    } catch (const CsvSyntaxError& error) {
        throw StatementRefused(error.line, error.what());
    }
    auto row = text.rows.begin();
    while (row != text.rows.end() && allEmpty(*row)) ++row;
    // No row is left to name here, so the line given is 0.
    if (row == text.rows.end()) throw StatementRefused(0, "no header row (the first line names the columns)");
    const std::vector<std::string>& header = row->fields;
    const StatementColumns columns = findStatementColumns(header, row->line, fields, names);

    std::vector<StatementRow> rows;
    for (++row; row != text.rows.end(); ++row) {
        if (allEmpty(*row)) continue;
        // The count is checked before cells are looked up by the header's positions: under a
        // header of Date and Payment, the row 2019-04-15,1,050.00 has 3 fields against 2 and is
        // refused.
        if (row->fields.size() != header.size())
            throw StatementRefused(row->line, std::to_string(row->fields.size()) + " fields where the header has " +
                                                  std::to_string(header.size()) +
                                                  " (a figure written with a comma must be in quotes)");
        if (exportOpeningRow(*row, columns)) continue;
        StatementRow read;
        read.line = row->line;
        for (std::size_t field = 0; field < kStatementFieldCount; ++field) read.cells[field] = cellAt(*row, columns.at[field]);
        const std::optional<std::string>& date = read.cell(StatementField::Date);
        if (!date) throw StatementRefused(row->line, "no date");
        const std::optional<CalendarDate> day = readWrittenDate(*date);
        if (!day) throw StatementRefused(row->line, "date " + quotedCell(*date) + " is not a date (YYYY-MM-DD or MM/DD/YYYY)");
        read.date = *day;
        rows.push_back(std::move(read));
    }
    return rows;
}

}  // namespace pennywardston
