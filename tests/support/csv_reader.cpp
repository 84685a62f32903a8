/*
 * Reads the text in one forward pass: one cursor, `at`, is shared by the record, field and quote
 * loops and by the error report, so an exception names the byte where reading stopped.
 */
#include "support/csv_reader.h"

#include <stdexcept>

namespace pennywardston::testing {

std::vector<CsvRecord> readCsv(std::string_view text) {
    std::vector<CsvRecord> records;
    std::size_t at = 0;
    auto bad = [&](const char* what) { throw std::invalid_argument(std::string(what) + " at byte " + std::to_string(at)); };
    while (at < text.size()) {
        CsvRecord record;
        for (;;) {
            std::string field;
            if (at < text.size() && text[at] == '"') {
                ++at;
                for (;;) {
                    if (at >= text.size()) bad("unclosed quote");
                    if (text[at] == '"') {
                        // Two quotes stand for one and the field goes on; a single quote closes
                        // it. So `"a""b"` yields a"b.
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            field += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    field += text[at++];
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                    if (text[at] == '"') bad("quote inside an unquoted field");
                    field += text[at++];
                }
            }
            // Pushed before the separator is checked, so `a,` and CR LF give two fields, the
            // second empty, and a bare CR LF gives one empty field.
            record.push_back(std::move(field));
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            if (text.substr(at, 2) != "\r\n") bad("record not ended by CR LF");
            at += 2;
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace pennywardston::testing
