/*
 * Decides which column of a statement's header row supplies each field, from the names given with
 * --columns or else from lists of customary headers. The option text is first read into a
 * ColumnNames, which findStatementColumns then takes along with the header row. Both sides of each
 * comparison go through the same normal form, so case, underscores and extra blanks do not matter.
 * A mistake in the option comes back as a message, while a header that cannot be settled throws
 * StatementRefused with its line.
 */
#include "shell/statement_columns.h"

#include <algorithm>

namespace pennywardston {

namespace {

// Entries in these lists must be written in the form comparable() returns, or they can never
// match. The first of each list is the preferred header and is tried before the others; the full
// list is also quoted when a needed column is absent.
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

// Looked up by the enum's numeric value, so the order here, and in fieldName's table, must follow
// that of StatementField.
constexpr std::array<std::span<const std::string_view>, kStatementFieldCount> kHeaders = {
    kDateHeaders, kPaymentHeaders, kPrincipalHeaders, kInterestHeaders, kEscrowHeaders, kBalanceHeaders, kRateHeaders};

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
    bool blank = false;
    for (char c : header) {
        if (c == '_' || c == ' ' || c == '\t') {
            // A blank is only remembered here and written when another character follows, which
            // drops leading and trailing ones and joins runs: "_Posted__Date " becomes "posted
            // date".
            blank = !shown.empty();
            continue;
        }
        if (blank) shown += ' ';
        blank = false;
        shown += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return shown;
}

std::optional<StatementField> fieldNamed(std::string_view name) {
    const std::string wanted = comparable(name);
    // Accepted beside the plain field names, so "rate_percent=APR" and "rate=APR" name the same
    // field.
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

std::string column(const std::vector<std::string>& header, std::size_t at) {
    return "column " + std::to_string(at + 1) + " (" + quotedCell(header[at]) + ")";
}

// The columns whose header is one of `wanted` (comparable forms).
std::vector<std::size_t> columnsHeaded(const std::vector<std::string>& header, std::span<const std::string_view> wanted) {
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at < header.size(); ++at)
        if (std::find(wanted.begin(), wanted.end(), comparable(header[at])) != wanted.end()) found.push_back(at);
    return found;
}

std::optional<std::size_t> columnOf(StatementField field, const std::vector<std::string>& header, int line,
                                    const ColumnNames& names) {
    const std::string name(fieldName(field));
    std::vector<std::size_t> found;
    // A name given by the user replaces the customary headers altogether: when it matches no
    // column the statement is refused, with no falling back to the lists.
    if (const std::optional<std::string>& given = names.given[indexOf(field)]) {
        const std::string wanted = comparable(*given);
        // The span below points at this view, and the view at `wanted`, so both must be named
        // variables that outlive the call.
        const std::string_view wantedView = wanted;
        found = columnsHeaded(header, std::span<const std::string_view>(&wantedView, 1));
        if (found.empty())
            throw StatementRefused(line, "no column headed " + quotedCell(*given) + " (named for the " + name +
                                             " with --columns)");
        if (found.size() > 1)
            throw StatementRefused(line, column(header, found[0]) + " and " + column(header, found[1]) +
                                             " are both headed " + quotedCell(*given));
        return found.front();
    }
    const std::span<const std::string_view> headers = fieldHeaders(field);
    // The preferred header is tried alone first, so a file with both "Amount" and "Payment" takes
    // "Payment" without complaint. With "Amount" and "Total Payment" but no "Payment", the second
    // search finds two columns and the statement is refused.
    found = columnsHeaded(header, headers.first(1));
    if (found.empty()) found = columnsHeaded(header, headers.subspan(1));
    // Absence is no error at this point; findStatementColumns knows whether the field is needed.
    if (found.empty()) return std::nullopt;
    if (found.size() > 1)
        throw StatementRefused(line, column(header, found[0]) + " and " + column(header, found[1]) + " both give the " +
                                         name + "; name one with --columns " + name + "=HEADER");
    return found.front();
}

}  // namespace

std::string quotedCell(std::string_view cell) {
    if (cell.size() <= kQuotedLength) return std::string(cell);
    return std::string(cell.substr(0, kQuotedLength)) + "...";
}

std::string_view fieldName(StatementField field) {
    static constexpr std::string_view kNames[] = {"date", "payment", "principal", "interest", "escrow", "balance", "rate"};
    return kNames[indexOf(field)];
}

std::span<const std::string_view> fieldHeaders(StatementField field) { return kHeaders[indexOf(field)]; }

// A line of 0 or less means the refusal concerns no particular line, and the message then has no
// prefix.
StatementRefused::StatementRefused(int line, const std::string& rule)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + rule : rule), line(line) {}

// Reads FIELD=HEADER pairs separated by commas, such as "date=Posted Date,payment=Amount". The
// first mistake ends the reading with nullopt and its message in `problem`, which is left
// untouched on success.
std::optional<ColumnNames> readColumnNames(std::string_view option, std::string& problem) {
    static constexpr std::string_view kFieldList = "date, payment, principal, interest, escrow, balance or rate";
    ColumnNames names;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = option.find(',', from);
        const std::string_view pair = option.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        // The first equals sign divides the pair, so "rate=a=b" asks for the header "a=b". A
        // header containing a comma cannot be named, because the commas are split first.
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            problem = "--columns: " + quotedCell(pair) + " names no column (write FIELD=HEADER)";
            return std::nullopt;
        }
        const std::optional<StatementField> field = fieldNamed(pair.substr(0, equals));
        if (!field) {
            problem = "--columns: unknown field " + quotedCell(pair.substr(0, equals)) + " (" + std::string(kFieldList) + ")";
            return std::nullopt;
        }
        // A reference into `names`, so the assignment further down stores the header in the
        // result.
        std::optional<std::string>& given = names.given[indexOf(*field)];
        if (given) {
            problem = "--columns: the " + std::string(fieldName(*field)) + " is named twice";
            return std::nullopt;
        }
        // Tested in normal form because a header of only blanks or underscores would otherwise
        // match any column whose heading is blank.
        if (comparable(pair.substr(equals + 1)).empty()) {
            problem = "--columns: " + std::string(fieldName(*field)) + "= names no column (write " +
                      std::string(fieldName(*field)) + "=HEADER)";
            return std::nullopt;
        }
        given = std::string(pair.substr(equals + 1));
        // A trailing comma does not end the list: "date=Date," goes round once more with an empty
        // pair, which is refused for lacking an equals sign. An empty option is refused the same
        // way.
        if (comma == std::string_view::npos) return names;
        from = comma + 1;
    }
}

StatementColumns findStatementColumns(const std::vector<std::string>& header, int line, const StatementFields& fields,
                                      const ColumnNames& names) {
    StatementColumns columns;
    std::vector<StatementField> read = fields.needed;
    read.insert(read.end(), fields.oneOf.begin(), fields.oneOf.end());
    read.insert(read.end(), fields.optional.begin(), fields.optional.end());
    // All the fields are looked up before any is found missing, so a doubled heading or an
    // unmatched --columns name is reported first, even for an optional field.
    for (StatementField field : read) columns.at[indexOf(field)] = columnOf(field, header, line, names);

    for (StatementField field : fields.needed) {
        if (columns.of(field)) continue;
        const std::string name(fieldName(field));
        throw StatementRefused(line, "no " + name + " column (headed " + listed(fieldHeaders(field)) +
                                         "; or name it with --columns " + name + "=HEADER)");
    }
    // An empty oneOf sets no requirement; otherwise a single column among them is enough.
    if (!fields.oneOf.empty() &&
        std::none_of(fields.oneOf.begin(), fields.oneOf.end(), [&](StatementField field) { return columns.of(field).has_value(); })) {
        std::vector<std::string_view> wanted;
        for (StatementField field : fields.oneOf) wanted.push_back(fieldName(field));
        throw StatementRefused(line, "no column to compare (headed " + listed(wanted) +
                                         ", or another name of one of these)");
    }
    // The customary lists share no header, so two fields can meet on one column only through
    // --columns. With "payment=Balance", for example, the payment and the balance would both read
    // the column headed "Balance".
    for (StatementField first : read) {
        for (StatementField second : read) {
            // Comparing the indexes takes each pair once, lower field first, and keeps a field
            // from clashing with itself. Fields without a column are passed over, as two absent
            // ones would compare equal.
            if (indexOf(first) >= indexOf(second) || !columns.of(first) || columns.of(first) != columns.of(second)) continue;
            throw StatementRefused(line, column(header, *columns.of(first)) + " would give both the " +
                                             std::string(fieldName(first)) + " and the " +
                                             std::string(fieldName(second)) + "; name the columns with --columns");
        }
    }
    // The number column is a convenience and never a reason to refuse: with none, or with several
    // headed so, it is simply not set.
    const std::string_view number = kNumberHeader;
    if (const std::vector<std::size_t> found = columnsHeaded(header, std::span<const std::string_view>(&number, 1));
        found.size() == 1)
        columns.number = found.front();
    return columns;
}

}  // namespace pennywardston
