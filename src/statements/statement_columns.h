// The columns of a lender's statement (or of any CSV of payments, the program's own --export
// included) that the import and the reconciliation read, found by their header.
//
// A header names a field by the field's own name ("date", "payment", "principal", "interest",
// "escrow", "balance", "rate") or by one of the names --export, lenders and banks give it
// ("rate_percent", "Transaction Date", "Amount", "Total Payment", "Escrow Amount", "Interest
// Rate", ...: fieldHeaders), in any case, with blanks or underscores between the words. A field's own name comes before the other names of it; two columns that would give
// one field, or one column that would give two, are refused, and --columns names the column
// outright ("date=Posted,payment=Amount"). Pure, no I/O.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pennywardston {

enum class StatementField { Date, Payment, Principal, Interest, Escrow, Balance, Rate };
inline constexpr std::size_t kStatementFieldCount = 7;

// "date", "payment", ... "rate": how messages and --columns name the field.
std::string_view fieldName(StatementField field);
// The headers a field is known by, its own name first, in the form headers are compared in
// (lower case, one blank between words).
std::span<const std::string_view> fieldHeaders(StatementField field);

// Which header gives which field, as --columns names them; none where the headers decide.
struct ColumnNames {
    std::array<std::optional<std::string>, kStatementFieldCount> given;
};

// The column names of the --columns argument ("date=Posted,payment=Amount": FIELD=HEADER pairs
// separated by commas, so a header named there holds no comma; an empty pair, as a trailing
// comma leaves, is none); none for a bad one, `problem` then saying why ("--columns: unknown
// field pmt (date, payment, ...)").
std::optional<ColumnNames> readColumnNames(std::string_view option, std::string& problem);

// The field names --columns takes, as --help and the refusals list them: "date, payment, ...
// balance or rate".
inline constexpr std::string_view kColumnFieldList = "date, payment, principal, interest, escrow, balance or rate";

// --skip COLUMN=TEXT: rows whose cell in the column headed COLUMN (found as headers are, in any
// case) is TEXT, in any case and without the blanks around either, are left out.
struct SkipRule {
    std::string column;
    std::string text;
};

// The rule of one --skip argument; none for a bad one, `problem` then saying why.
std::optional<SkipRule> readSkipRule(std::string_view option, std::string& problem);

// True when `cell` is what `rule` leaves out.
bool skippedBy(const SkipRule& rule, std::string_view cell);

// A header or a cell as a message quotes it: as written, control bytes shown as \0, \t or \xNN
// (so a NUL never cuts a message short), cut short when it is long.
std::string quotedCell(std::string_view cell);

// A statement the tasks cannot read: `line` the line of the file it is about (0 for the whole
// file), what() the rule, beginning "line N: " where there is a line.
struct StatementRefused : std::runtime_error {
    StatementRefused(int line, const std::string& rule);
    int line;
};

// What a task reads of a statement: the fields it cannot do without, those of which it needs at
// least one, and those it takes when they are there.
struct StatementFields {
    std::vector<StatementField> needed;
    std::vector<StatementField> oneOf;
    std::vector<StatementField> optional;
};

// Where each field stands in a row (counted from 0); none for a field the file does not give.
struct StatementColumns {
    std::array<std::optional<std::size_t>, kStatementFieldCount> at;
    // The export's "number" column, by which its opening row is known.
    std::optional<std::size_t> number;

    std::optional<std::size_t> of(StatementField field) const { return at[static_cast<std::size_t>(field)]; }
};

// The columns of the header row `header` (on line `line`) for `fields`. Throws
// StatementRefused when a needed field has no column, none of `oneOf` has one, or a field's
// column is not clear.
StatementColumns findStatementColumns(const std::vector<std::string>& header, int line, const StatementFields& fields,
                                      const ColumnNames& names);

// True when `row` could be the header for `fields`: every needed field and one of `oneOf` have a
// column (clear or not), so that lines above the header (an account's name and number) are told
// from it.
bool namesTheFields(const std::vector<std::string>& row, const StatementFields& fields, const ColumnNames& names);

// The column headed `name` (compared as headers are); none when no column or two are.
std::optional<std::size_t> columnHeaded(const std::vector<std::string>& header, std::string_view name);

}  // namespace pennywardston
