/*
 * Walks the text once with a position and a line counter. row() gathers fields up to a line end or
 * the end of the text; quotedField and plainField stop in front of the separator or line end and
 * leave it for row() to consume. Syntax errors go through fault(), which moves past the current
 * line before it throws, so next() can be called again.
 */
#include "base/csv_reader.h"

namespace pennywardston {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
    if (text_.starts_with(kByteOrderMark)) {
        byteOrderMark_ = true;
        at_ = kByteOrderMark.size();
    }
}

std::optional<CsvRow> CsvReader::next() {
    // Tested before a row is begun, so text that ends with a line end gives no extra empty row.
    if (atEnd()) return std::nullopt;
    return row();
}

void CsvReader::skipEmptyLines() {
    for (;;) {
        if (!atEnd() && peek() == '\n') {
            ++at_;
        } else if (at_ + 1 < text_.size() && peek() == '\r' && text_[at_ + 1] == '\n') {
            at_ += 2;
        } else {
            // A lone carriage return is not passed over; row() then reports it.
            return;
        }
        ++line_;
    }
}

void CsvReader::fault(int line, const std::string& what) {
    // Go on after the line of the fault, so that a reader may pass over a line it cannot use.
    while (!atEnd() && text_[at_] != '\n') ++at_;
    if (!atEnd()) {
        ++at_;
        ++line_;
    }
    throw CsvSyntaxError(line, what);
}

CsvRow CsvReader::row() {
    CsvRow row;
    row.line = line_;
    for (;;) {
        // Tested before the field is read: 1000 fields pass, and the 1001st is refused unread.
        if (row.fields.size() == kMostCsvFields)
            fault(row.line, "more than " + std::to_string(kMostCsvFields) + " fields in one row");
        // Blanks before a quote belong to no field; before anything else they are the field's.
        std::size_t start = at_;
        while (start < text_.size() && isBlank(text_[start])) ++start;
        const bool quoted = start < text_.size() && text_[start] == '"';
        // Without a quote the position stays where it was, so plainField keeps the blanks.
        if (quoted) at_ = start;
        row.fields.push_back(quoted ? quotedField() : plainField(row.fields.size() + 1));
        if (atEnd()) {
            row.end = CsvRow::End::EndOfText;
            return row;
        }
        const char ending = text_[at_++];
        // Another field is read even when the text ends here: "a," gives two fields, the second
        // empty.
        if (ending == separator_) continue;
        if (ending == '\n') {
            row.end = CsvRow::End::Lf;
        } else if (!atEnd() && peek() == '\n') {
            ++at_;
            row.end = CsvRow::End::CrLf;
        } else {
            fault(line_, "a carriage return without its line feed");
        }
        ++line_;
        return row;
    }
}

// Up to the next separator or line end.
std::string CsvReader::plainField(std::size_t field) {
    std::string text;
    while (!atEnd() && !endsField(peek())) {
        if (peek() == '"')
            fault(line_, "a quote inside field " + std::to_string(field) + ", which does not begin with one");
        text += text_[at_++];
    }
    return text;
}

// From the opening quote to the closing one; "" inside stands for one quote.
std::string CsvReader::quotedField() {
    // An unclosed quote runs to the end of the text, so the fault names the line where it opened.
    const int opened = line_;
    std::string text;
    ++at_;
    for (;;) {
        if (atEnd()) fault(opened, "a quoted field is not closed");
        const char c = text_[at_++];
        if (c == '"') {
            if (!atEnd() && peek() == '"') {
                text += '"';
                ++at_;
                continue;
            }
            break;
        }
        // Line ends inside quotes count too, so later rows keep their true line numbers.
        if (c == '\n') ++line_;
        text += c;
    }
    while (!atEnd() && isBlank(peek())) ++at_;
    if (!atEnd() && !endsField(peek())) fault(line_, "text after the closing quote of a field");
    return text;
}

CsvText readCsvText(std::string_view text, char separator) {
    CsvReader reader(text, separator);
    CsvText csv;
    csv.byteOrderMark = reader.byteOrderMark();
    while (std::optional<CsvRow> row = reader.next()) csv.rows.push_back(std::move(*row));
    return csv;
}

}  // namespace pennywardston
