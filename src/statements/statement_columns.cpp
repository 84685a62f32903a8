/*
 * Turns header cells into column indexes by bringing both sides to one comparable spelling and
 * looking them up in constant tables indexed by the enum value of the field. The --columns text is
 * parsed into a ColumnNames first, and candidateColumns lets those names override the tables. Two
 * callers share that lookup: namesTheFields asks whether a row has any candidate, while
 * findStatementColumns goes through columnOf, which insists on exactly one and throws
 * StatementRefused otherwise. The --skip rules are parsed and matched separately, without the
 * field tables.
 */
#include "statements/statement_columns.h"

#include <algorithm>

#include "base/written_figure.h"

namespace pennywardston {

namespace {

// In this and the following tables the entries must already be in comparable form, because
// columnsHeaded normalises the file's header and not the table: an entry "Posted_Date" would never
// match. The first entry must be the field's own name, since candidateColumns tries it before the
// rest.
constexpr std::string_view kDateHeaders[] = {"date", "transaction date", "posted date", "posting date", "payment date",
                                             "effective date"};
constexpr std::string_view kPaymentHeaders[] = {"payment", "amount", "total payment", "payment amount", "total amount",
                                                "amount paid"};
constexpr std::string_view kPrincipalHeaders[] = {"principal", "principal amount", "principal paid"};
constexpr std::string_view kInterestHeaders[] = {"interest", "interest amount", "interest paid"};
constexpr std::string_view kEscrowHeaders[] = {"escrow", "escrow amount", "escrow payment", "escrow paid"};
constexpr std::string_view kBalanceHeaders[] = {"balance", "principal balance", "remaining balance", "ending balance",
                                                "unpaid principal balance"};
constexpr std::string_view kRateHeaders[] = {"rate", "rate percent", "interest rate"};

// The order must follow StatementField, whose values index this array; a swapped pair would
// silently read one field from another's column.
constexpr std::array<std::span<const std::string_view>, kStatementFieldCount> kHeaders = {
    kDateHeaders, kPaymentHeaders, kPrincipalHeaders, kInterestHeaders, kEscrowHeaders, kBalanceHeaders, kRateHeaders};

// A field absent from this list could not be named with --columns, as fieldNamed searches nothing
// else.
constexpr StatementField kFields[] = {StatementField::Date,     StatementField::Payment, StatementField::Principal,
                                      StatementField::Interest, StatementField::Escrow,  StatementField::Balance,
                                      StatementField::Rate};

constexpr std::string_view kNumberHeader = "number";
// How long a header or cell may be when a message quotes it.
constexpr std::size_t kQuotedLength = 40;

std::size_t indexOf(StatementField field) { return static_cast<std::size_t>(field); }

// Lower case, underscores as blanks, one blank between words and none around them.
std::string comparable(std::string_view header) {
    std::string shown;
    // A blank is held back until another character follows, so runs collapse and trailing ones
    // vanish; a leading run is dropped because nothing has been written yet. " Posted__Date "
    // becomes "posted date".
    bool blank = false;
    for (char c : header) {
        if (c == '_' || c == ' ' || c == '\t') {
            blank = !shown.empty();
            continue;
        }
        if (blank) shown += ' ';
        blank = false;
        // Only A to Z are folded, whatever the locale; bytes of other letters must match exactly.
        shown += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return shown;
}

// Takes the field's own name or "rate_percent", the spelling --export uses; other header names
// such as "amount" are not accepted on the left of FIELD=HEADER.
std::optional<StatementField> fieldNamed(std::string_view name) {
    const std::string wanted = comparable(name);
    if (wanted == "rate percent") return StatementField::Rate;
    for (StatementField field : kFields)
        if (wanted == fieldName(field)) return field;
    return std::nullopt;
}

// "a, b or c"
std::string listed(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// Columns are counted from 1 for the reader, so index 0 is shown as column 1. The index must be
// within the header.
std::string column(const std::vector<std::string>& header, std::size_t at) {
    return "column " + std::to_string(at + 1) + " (" + quotedCell(header[at]) + ")";
}

// The columns whose header is one of `wanted` (comparable forms).
std::vector<std::size_t> columnsHeaded(const std::vector<std::string>& header, std::span<const std::string_view> wanted) {
    // Duplicates are all kept, in file order, so that callers can tell an unclear header from a
    // missing one.
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at < header.size(); ++at)
        if (std::find(wanted.begin(), wanted.end(), comparable(header[at])) != wanted.end()) found.push_back(at);
    return found;
}

// The columns that could give `field`: the one --columns names, else those headed by the field's
// own name, else those headed by another name of it.
std::vector<std::size_t> candidateColumns(StatementField field, const std::vector<std::string>& header,
                                          const ColumnNames& names) {
    // A name given with --columns replaces the tables altogether: if the file lacks it the result
    // is empty, with no fall back to the usual headers.
    if (const std::optional<std::string>& given = names.given[indexOf(field)]) {
        const std::string wanted = comparable(*given);
        const std::string_view wantedView = wanted;
        return columnsHeaded(header, std::span<const std::string_view>(&wantedView, 1));
    }
    const std::span<const std::string_view> headers = fieldHeaders(field);
    // With "Payment" and "Amount" both present, only "Payment" is a candidate. With "Amount" and
    // "Total Payment" and no "Payment", both are, and columnOf refuses them.
    std::vector<std::size_t> found = columnsHeaded(header, headers.first(1));
    if (found.empty()) found = columnsHeaded(header, headers.subspan(1));
    return found;
}

std::optional<std::size_t> columnOf(StatementField field, const std::vector<std::string>& header, int line,
                                    const ColumnNames& names) {
    const std::string name(fieldName(field));
    const std::vector<std::size_t> found = candidateColumns(field, header, names);
    if (const std::optional<std::string>& given = names.given[indexOf(field)]) {
        // A header named outright must exist even for an optional field; without --columns a
        // missing column is just none, and findStatementColumns decides whether that matters.
        if (found.empty())
            throw StatementRefused(line, "no column headed " + quotedCell(*given) + " (named for the " + name +
                                             " with --columns)");
        if (found.size() > 1)
            throw StatementRefused(line, column(header, found[0]) + " and " + column(header, found[1]) +
                                             " are both headed " + quotedCell(*given));
        return found.front();
    }
    if (found.empty()) return std::nullopt;
    if (found.size() > 1)
        throw StatementRefused(line, column(header, found[0]) + " and " + column(header, found[1]) + " both give the " +
                                         name + "; name one with --columns " + name + "=HEADER");
    return found.front();
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string quotedCell(std::string_view cell) {
    // The limit counts bytes of the cell before escaping, so 40 control bytes can still give 160
    // characters and the dots.
    const bool cut = cell.size() > kQuotedLength;
    std::string quoted;
    for (char c : cell.substr(0, kQuotedLength)) {
        // Plain char may be signed; without the conversion, bytes from 0x80 up could compare as
        // below 0x20 and be escaped as control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            quoted += "\\0";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            quoted += "\\x";
            // The high half comes first: byte 0x1B is written as \x1B.
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return cut ? quoted + "..." : quoted;
}

std::string_view fieldName(StatementField field) {
    static constexpr std::string_view kNames[] = {"date", "payment", "principal", "interest", "escrow", "balance", "rate"};
    return kNames[indexOf(field)];
}

std::span<const std::string_view> fieldHeaders(StatementField field) { return kHeaders[indexOf(field)]; }

StatementRefused::StatementRefused(int line, const std::string& rule)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + rule : rule), line(line) {}

std::optional<ColumnNames> readColumnNames(std::string_view option, std::string& problem) {
    ColumnNames names;
    bool named = false;
    std::size_t from = 0;
    // The step is reached only when the current pair ended in a comma, so find succeeds. In
    // "date=Posted,payment=Amount" the comma is at 11 and the next pair starts at 12. After a
    // trailing comma `from` equals the length, which substr accepts and gives an empty pair.
    for (;; from = option.find(',', from) + 1) {
        const std::size_t comma = option.find(',', from);
        const std::string_view pair = option.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        if (comparable(pair).empty()) {
            // A comma too many names nothing; an option of nothing but commas names no column.
            if (comma != std::string_view::npos) continue;
            if (named) return names;
            problem = "--columns: no FIELD=HEADER pair (write, e.g., date=Posted,payment=Amount)";
            return std::nullopt;
        }
        // The first equals sign divides the pair, so a header may itself contain one.
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            problem = "--columns: " + quotedCell(pair) + " names no column (write FIELD=HEADER)";
            return std::nullopt;
        }
        const std::optional<StatementField> field = fieldNamed(pair.substr(0, equals));
        if (!field) {
            problem = "--columns: unknown field " + quotedCell(pair.substr(0, equals)) + " (" + std::string(kColumnFieldList) + ")";
            return std::nullopt;
        }
        std::optional<std::string>& given = names.given[indexOf(*field)];
        if (given) {
            problem = "--columns: the " + std::string(fieldName(*field)) + " is named twice";
            return std::nullopt;
        }
        if (comparable(pair.substr(equals + 1)).empty()) {
            problem = "--columns: " + std::string(fieldName(*field)) + "= names no column (write " +
                      std::string(fieldName(*field)) + "=HEADER)";
            return std::nullopt;
        }
        // Kept as typed so that refusals quote the user's spelling; candidateColumns normalises it
        // when comparing.
        given = std::string(pair.substr(equals + 1));
        named = true;
        if (comma == std::string_view::npos) return names;
    }
}

std::optional<SkipRule> readSkipRule(std::string_view option, std::string& problem) {
    const std::size_t equals = option.find('=');
    if (equals == std::string_view::npos || comparable(option.substr(0, equals)).empty()) {
        problem = "--skip: " + quotedCell(option) + " names no column (write COLUMN=TEXT, e.g. --skip Type=Disbursement)";
        return std::nullopt;
    }
    // TEXT may be empty, and the rule then matches blank cells. Whether COLUMN exists is not known
    // here; it is looked up once the header has been found.
    return SkipRule{std::string(option.substr(0, equals)), std::string(option.substr(equals + 1))};
}

// Looser than exact but stricter than header matching: underscores and the number of blanks inside
// the text still count.
bool skippedBy(const SkipRule& rule, std::string_view cell) {
    const std::string_view wanted = withoutBlanksAround(rule.text);
    const std::string_view held = withoutBlanksAround(cell);
    if (wanted.size() != held.size()) return false;
    for (std::size_t i = 0; i < held.size(); ++i)
        if (lowerCase(held[i]) != lowerCase(wanted[i])) return false;
    return true;
}

// An ambiguous row counts as the header on purpose of the lookup: findStatementColumns can then
// refuse it with the two columns named, instead of the row being passed over as a line above the
// header.
bool namesTheFields(const std::vector<std::string>& row, const StatementFields& fields, const ColumnNames& names) {
    auto hasColumn = [&](StatementField field) { return !candidateColumns(field, row, names).empty(); };
    if (!std::all_of(fields.needed.begin(), fields.needed.end(), hasColumn)) return false;
    return fields.oneOf.empty() || std::any_of(fields.oneOf.begin(), fields.oneOf.end(), hasColumn);
}

std::optional<std::size_t> columnHeaded(const std::vector<std::string>& header, std::string_view name) {
    const std::string wanted = comparable(name);
    const std::string_view wantedView = wanted;
    const std::vector<std::size_t> found = columnsHeaded(header, std::span<const std::string_view>(&wantedView, 1));
    // Missing and duplicated headers give the same answer, so a caller's message has to allow for
    // both.
    if (found.size() != 1) return std::nullopt;
    return found.front();
}

StatementColumns findStatementColumns(const std::vector<std::string>& header, int line, const StatementFields& fields,
                                      const ColumnNames& names) {
    StatementColumns columns;
    std::vector<StatementField> read = fields.needed;
    read.insert(read.end(), fields.oneOf.begin(), fields.oneOf.end());
    read.insert(read.end(), fields.optional.begin(), fields.optional.end());
    // Fields the task did not ask for stay none, even if the file has a column for them. Unclear
    // columns are refused here, before missing ones are looked for.
    for (StatementField field : read) columns.at[indexOf(field)] = columnOf(field, header, line, names);

    for (StatementField field : fields.needed) {
        if (columns.of(field)) continue;
        const std::string name(fieldName(field));
        throw StatementRefused(line, "no " + name + " column (headed " + listed(fieldHeaders(field)) +
                                         "; or name it with --columns " + name + "=HEADER)");
    }
    if (!fields.oneOf.empty() &&
        std::none_of(fields.oneOf.begin(), fields.oneOf.end(), [&](StatementField field) { return columns.of(field).has_value(); })) {
        std::vector<std::string_view> wanted;
        for (StatementField field : fields.oneOf) wanted.push_back(fieldName(field));
        throw StatementRefused(line, "no column to compare (headed " + listed(wanted) +
                                         ", or another name of one of these)");
    }
    for (StatementField first : read) {
        for (StatementField second : read) {
            // The index order visits a pair once and skips a field paired with itself; the test
            // for a value matters because two absent columns would compare equal. The tables share
            // no header, so a clash needs --columns, as with payment=Principal when the principal
            // is read too.
            if (indexOf(first) >= indexOf(second) || !columns.of(first) || columns.of(first) != columns.of(second)) continue;
            throw StatementRefused(line, column(header, *columns.of(first)) + " would give both the " +
                                             std::string(fieldName(first)) + " and the " +
                                             std::string(fieldName(second)) + "; name the columns with --columns");
        }
    }
    // Two "number" columns are not refused: the index stays none, and readStatement then
    // recognises no opening row.
    const std::string_view number = kNumberHeader;
    if (const std::vector<std::size_t> found = columnsHeaded(header, std::span<const std::string_view>(&number, 1));
        found.size() == 1)
        columns.number = found.front();
    return columns;
}

}  // namespace pennywardston
