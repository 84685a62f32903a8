/*
 * Reads a named file or standard input in blocks until the end, an error or the size limit.
 */
#include "os/named_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pennywardston {

std::string readNamedInput(const std::string& name, std::string& contents) {
    std::FILE* stream = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
    if (stream == nullptr) return std::strerror(errno);
    char buffer[65536];
    std::string problem;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
        if (got == 0) break;
        if (contents.size() + got > kLargestNamedInput) {
            problem = "larger than 16 MiB";
            break;
        }
        contents.append(buffer, got);
    }
    // fread returns 0 at the end and on an error alike, so the stream's error flag decides; a size
    // problem already found is kept.
    if (problem.empty() && std::ferror(stream) != 0) problem = std::strerror(errno == 0 ? EIO : errno);
    if (stream != stdin && std::fclose(stream) != 0 && problem.empty()) problem = std::strerror(errno);
    if (!problem.empty()) contents.clear();
    return problem;
}

}  // namespace pennywardston
