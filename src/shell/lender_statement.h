// A lender's statement as the import and the reconciliation read it: a CSV file (RFC 4180,
// base/csv_reader.h) whose first line that is not blank is the header row, and one payment a row
// after it, each dated (ISO 8601 or MM/DD/YYYY, base/written_date.h). The columns are found by
// their header (shell/statement_columns.h); other columns are left alone.
//
// Blank rows (an empty line, or nothing but empty fields) are skipped, and so is the opening
// row of the program's own --export: a row numbered 0 that holds no payment. Every other row
// must have as many fields as the header, so that an amount written with a thousands separator
// but without quotes (2019-04-15,1,050.00) is refused instead of being read a column off. A fault
// is a StatementRefused naming the line. Cells are given as written, without the blanks around
// them; they are read as figures by whoever takes them. Pure, no I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.h"
#include "shell/statement_columns.h"

namespace pennywardston {

struct StatementRow {
    int line = 0;
    CalendarDate date;
    // Each field's cell; none where the file has no column for it or the cell is empty.
    std::array<std::optional<std::string>, kStatementFieldCount> cells;

    const std::optional<std::string>& cell(StatementField field) const { return cells[static_cast<std::size_t>(field)]; }
};

std::vector<StatementRow> readStatement(std::string_view csv, const StatementFields& fields, const ColumnNames& names);

}  // namespace pennywardston
