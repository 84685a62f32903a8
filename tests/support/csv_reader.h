// A strict reader of the CSV the program writes, for tests: RFC 4180 as base/csv_reader.h reads
// it, and every record ended by CR LF. Anything else (a bare LF, a last record without its
// CR LF, a byte order mark, and every syntax fault the production reader names) throws
// std::invalid_argument, so a test sees a malformed file fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pennywardston::testing {

using CsvRecord = std::vector<std::string>;

std::vector<CsvRecord> readCsv(std::string_view text);

}  // namespace pennywardston::testing
