// A strict reader of RFC 4180 CSV for tests: records end in CR LF, fields are separated by
// commas, a field in double quotes may hold commas, line ends and doubled quotes. Anything else
// (a bare LF or CR, a quote inside an unquoted field, text after a closing quote, a last record
// without its CR LF) throws std::invalid_argument, so a test sees a malformed file fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pennywardston::testing {

using CsvRecord = std::vector<std::string>;

std::vector<CsvRecord> readCsv(std::string_view text);

}  // namespace pennywardston::testing
