// Reading CSV (RFC 4180) as spreadsheets, banks and lenders write it: fields separated by a
// comma (or, for a file that uses one, a semicolon or a tab), a field in double quotes holding
// separators, line ends and doubled quotes, records ended by CR LF or by a bare LF, the last one
// with or without its line end. Every row keeps the line it begins on, so that whoever reads a
// file can name the line a fault is on.
//
// Blanks (and tabs, where the tab is not the separator) around a quoted field are not part of it:
// ` "$1,200.00" ` is the field `$1,200.00`. Nothing else is guessed: a quote inside a field that
// does not begin with one, text after a closing quote, a quoted field never closed, a CR without
// its LF, or a row of more than kMostCsvFields fields is a CsvSyntaxError naming the line. A byte
// order mark at the very start (what some spreadsheets put there) is not part of the first field;
// the reader says whether there was one. Plain fields are given as written, blanks included.
//
// CsvReader gives one row at a time, so that a reader of a large file keeps only the rows it
// wants. Pure, no I/O.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pennywardston {

// No statement has this many columns; a row of more is refused before it is held in memory.
inline constexpr std::size_t kMostCsvFields = 1000;

struct CsvRow {
    enum class End { CrLf, Lf, EndOfText };

    int line = 0;  // counted from 1: the line the row begins on
    std::vector<std::string> fields;
    End end = End::CrLf;

    // An empty line: a row of one empty field.
    bool blank() const { return fields.size() == 1 && fields.front().empty(); }
};

struct CsvText {
    bool byteOrderMark = false;
    std::vector<CsvRow> rows;
};

struct CsvSyntaxError : std::runtime_error {
    CsvSyntaxError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int line;
};

class CsvReader {
public:
    // `text` must outlive the reader.
    explicit CsvReader(std::string_view text, char separator = ',');

    bool byteOrderMark() const { return byteOrderMark_; }
    // The next row; none at the end of the text. Throws CsvSyntaxError; the reader then goes on
    // with the line after the one the fault is on.
    std::optional<CsvRow> next();
    // Passes over the empty lines that come next (a reader that has no use for them spares
    // itself a row for each), counting them.
    void skipEmptyLines();

private:
    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return text_[at_]; }
    bool isBlank(char c) const { return (c == ' ' || c == '\t') && c != separator_; }
    bool endsField(char c) const { return c == separator_ || c == '\n' || c == '\r'; }
    CsvRow row();
    std::string plainField(std::size_t field);
    std::string quotedField();
    [[noreturn]] void fault(int line, const std::string& what);

    std::string_view text_;
    char separator_;
    bool byteOrderMark_ = false;
    std::size_t at_ = 0;
    int line_ = 1;
};

// Every row of `text`.
CsvText readCsvText(std::string_view text, char separator = ',');

}  // namespace pennywardston
