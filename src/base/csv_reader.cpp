#include "base/csv_reader.h"

namespace pennywardston {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    CsvText read() {
        CsvText csv;
        if (text_.starts_with(kByteOrderMark)) {
            csv.byteOrderMark = true;
            at_ = kByteOrderMark.size();
        }
        while (at_ < text_.size()) csv.rows.push_back(row());
        return csv;
    }

private:
    bool atEnd() const { return at_ >= text_.size(); }
    char next() const { return text_[at_]; }

    CsvRow row() {
        CsvRow row;
        row.line = line_;
        for (;;) {
            row.fields.push_back(atEnd() || next() != '"' ? plainField() : quotedField());
            if (atEnd()) {
                row.end = CsvRow::End::EndOfText;
                return row;
            }
            const char separator = text_[at_++];
            if (separator == ',') continue;
            if (separator == '\n') {
                row.end = CsvRow::End::Lf;
            } else if (!atEnd() && next() == '\n') {
                ++at_;
                row.end = CsvRow::End::CrLf;
            } else {
                throw CsvSyntaxError(line_, "a carriage return without its line feed");
            }
            ++line_;
            return row;
        }
    }

    // Up to the next comma or line end.
    std::string plainField() {
        std::string field;
        while (!atEnd() && next() != ',' && next() != '\n' && next() != '\r') {
            if (next() == '"') throw CsvSyntaxError(line_, "a quote inside a field that does not begin with one");
            field += text_[at_++];
        }
        return field;
    }

    // From the opening quote to the closing one; "" inside stands for one quote.
    std::string quotedField() {
        const int opened = line_;
        std::string field;
        ++at_;
        for (;;) {
            if (atEnd()) throw CsvSyntaxError(opened, "a quoted field is not closed");
            const char c = text_[at_++];
            if (c == '"') {
                if (!atEnd() && next() == '"') {
                    field += '"';
                    ++at_;
                    continue;
                }
                break;
            }
            if (c == '\n') ++line_;
            field += c;
        }
        if (!atEnd() && next() != ',' && next() != '\n' && next() != '\r')
            throw CsvSyntaxError(line_, "text after the closing quote of a field");
        return field;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace

CsvText readCsvText(std::string_view text) { return Reader(text).read(); }

}  // namespace pennywardston
