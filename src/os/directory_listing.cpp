/*
 * Builds the text of a DIR listing in one pass over a snapshot of the folder's names. The names
 * come first, then one status call for each name that splitShortName accepts, so the folder may
 * change in between. Lines are collected with their names, sorted, and only then joined between
 * the heading and the totals. SystemError from the file system leaves here as a DeviceIo Failure.
 */
#include "os/directory_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "base/failure.h"
#include "base/plain_figure.h"
#include "base/short_name.h"
#include "os/file_system.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

std::string withThousands(unsigned long long value) { return groupedThousands(std::to_string(value)); }

std::string padRight(std::string_view text, std::size_t width) {
    std::string result(text);
    if (result.size() < width) result.append(width - result.size(), ' ');
    return result;
}

std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Local time on a 12-hour clock, always 15 characters for two-digit fields: 15:07 on 4 March 2024
// gives "03-04-24  3:07p". Hours 0 and 12 both leave a remainder of 0 and are shown as 12, told
// apart by the a or p.
std::string dateAndTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d %2d:%02d%c", local.tm_mon + 1, local.tm_mday,
                  local.tm_year % 100, hour, local.tm_min, local.tm_hour < 12 ? 'a' : 'p');
    return text;
}

}  // namespace

std::string directoryListing(const Folder& folder) {
    struct Line {
        std::string name;
        std::string text;
    };
    std::vector<Line> lines;
    unsigned long long totalBytes = 0;
    int files = 0;
    FileSystem& fileSystem = folder.files();
    std::vector<std::string> names;
    try {
        names = fileSystem.names(folder);
    } catch (const SystemError& error) {
        throw Failure(FailureKind::DeviceIo, folder.path().string() + ": " + error.reason());
    }
    for (const std::string& name : names) {
        ShortName parts;
        if (!splitShortName(name, parts)) continue;
        std::optional<FileStatus> found;
        try {
            // Links are not followed, so a symlink to a folder is listed with the link's own size
            // and counted as a file.
            found = fileSystem.status(folder, name, false);
        } catch (const SystemError& error) {
            // A loan must never drop out of the listing because it could not be looked at.
            throw Failure(FailureKind::DeviceIo, name + ": " + error.reason());
        }
        // Gone since it was listed: not listed either.
        if (!found) continue;
        const FileStatus& status = *found;
        std::string size;
        if (status.isFolder()) {
            // Filled to the same 14 columns as a size, so the dates stay aligned; folders add
            // nothing to either total.
            size = padRight("<DIR>", 14);
        } else {
            size = padLeft(withThousands(static_cast<unsigned long long>(status.size)), 14);
            totalBytes += static_cast<unsigned long long>(status.size);
            ++files;
        }
        lines.push_back({name, padRight(parts.base, 8) + " " + padRight(parts.extension, 3) + " " + size + " " +
                                   dateAndTime(static_cast<std::time_t>(status.modified / 1'000'000'000))});
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.name < b.name; });

    std::string listing = "\r\n Volume in drive C has no label\r\n Directory of C:\\\r\n\r\n";
    for (const Line& line : lines) listing += line.text + "\r\n";
    listing += padLeft(std::to_string(files), 9) + " file(s) " + padLeft(withThousands(totalBytes), 14) + " bytes\r\n";
    return listing;
}

}  // namespace pennywardston
