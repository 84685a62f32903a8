// Reading CSV (RFC 4180) as spreadsheets, banks and lenders write it: fields separated by
// commas, a field in double quotes holding commas, line ends and doubled quotes, records ended
// by CR LF or by a bare LF, the last one with or without its line end. Every row keeps the line
// it begins on, so that whoever reads a file can name the line a fault is on.
//
// Nothing is guessed: a quote inside a field that does not begin with one, text after a closing
// quote, a quoted field never closed, or a CR without its LF is a CsvSyntaxError naming the line.
// A byte order mark at the very start (what some spreadsheets put there) is not part of the
// first field; the reader says whether there was one. Fields are given as written, blanks
// included. Pure, no I/O.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pennywardston {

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

CsvText readCsvText(std::string_view text);

}  // namespace pennywardston
