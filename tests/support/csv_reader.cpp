#include "support/csv_reader.h"

#include <stdexcept>

#include "base/csv_reader.h"

namespace pennywardston::testing {

std::vector<CsvRecord> readCsv(std::string_view text) {
    CsvText csv;
    try {
        csv = readCsvText(text);
    } catch (const CsvSyntaxError& error) {
        throw std::invalid_argument(std::string(error.what()) + " on line " + std::to_string(error.line));
    }
    if (csv.byteOrderMark) throw std::invalid_argument("a byte order mark before the first record");
    std::vector<CsvRecord> records;
    for (CsvRow& row : csv.rows) {
        if (row.end != CsvRow::End::CrLf)
            throw std::invalid_argument("record on line " + std::to_string(row.line) + " not ended by CR LF");
        records.push_back(std::move(row.fields));
    }
    return records;
}

}  // namespace pennywardston::testing
