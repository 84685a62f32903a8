#include "console/command_interpreter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/failure.h"
#include "os/file_system.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

bool isNameCharacter(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    static const std::string kSpecial = "!#$%&'()-@^_`{}~";
    return kSpecial.find(static_cast<char>(c)) != std::string::npos;
}

bool isNamePart(std::string_view part, std::size_t maxLength) {
    if (part.empty() || part.size() > maxLength) return false;
    return std::all_of(part.begin(), part.end(), [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); });
}

// The 8.3 shape: 1 to 8 name characters, optionally a dot and 1 to 3 more.
bool isShortName(std::string_view name, std::string_view& base, std::string_view& extension) {
    std::size_t dot = name.find('.');
    base = name.substr(0, dot);
    extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (!isNamePart(base, 8)) return false;
    if (dot == std::string_view::npos) return true;
    return isNamePart(extension, 3);
}

std::string withThousands(unsigned long long value) {
    std::string digits = std::to_string(value);
    std::string result;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) result.insert(result.begin(), ',');
        result.insert(result.begin(), *it);
        ++count;
    }
    return result;
}

std::string padRight(std::string_view text, std::size_t width) {
    std::string result(text);
    if (result.size() < width) result.append(width - result.size(), ' ');
    return result;
}

std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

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

CommandInterpreter::CommandInterpreter(Folder workingFolder) : workingFolder_(std::move(workingFolder)) {}

void CommandInterpreter::run(std::string_view commandLine) {
    if (commandLine == "DIR > LIST.DIR") {
        writeListing("LIST.DIR");
        return;
    }
    if (commandLine.substr(0, 4) == "DEL ") {
        deleteFile(commandLine.substr(4));
        return;
    }
    throw Failure(kCommandFailed, "unknown command: " + std::string(commandLine));
}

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
        throw Failure(kDeviceIoError, folder.path().string() + ": " + error.reason());
    }
    for (const std::string& name : names) {
        std::string_view base, extension;
        if (!isShortName(name, base, extension)) continue;
        std::optional<struct stat> found;
        try {
            found = fileSystem.status(folder, name, false);
        } catch (const SystemError& error) {
            // A loan must never drop out of the listing because it could not be looked at.
            throw Failure(kDeviceIoError, name + ": " + error.reason());
        }
        // Gone since it was listed: not listed either.
        if (!found) continue;
        const struct stat& status = *found;
        std::string size;
        if (S_ISDIR(status.st_mode)) {
            size = padRight("<DIR>", 14);
        } else {
            size = padLeft(withThousands(static_cast<unsigned long long>(status.st_size)), 14);
            totalBytes += static_cast<unsigned long long>(status.st_size);
            ++files;
        }
        lines.push_back({name, padRight(base, 8) + " " + padRight(extension, 3) + " " + size + " " +
                                   dateAndTime(status.st_mtime)});
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.name < b.name; });

    std::string listing = "\r\n Volume in drive C has no label\r\n Directory of C:\\\r\n\r\n";
    for (const Line& line : lines) listing += line.text + "\r\n";
    listing += padLeft(std::to_string(files), 9) + " file(s) " + padLeft(withThousands(totalBytes), 14) + " bytes\r\n";
    return listing;
}

void CommandInterpreter::writeListing(const std::string& name) {
    FileSystem& files = workingFolder_.files();
    auto failWith = [&name](const SystemError& error) { throw Failure(kDeviceIoError, name + ": " + error.reason()); };
    // Whatever stands under the name (an old listing, a symlink, a FIFO, a device) is removed by
    // its name: never followed, never opened. A directory of that name cannot be, and stops here.
    try {
        if (files.status(workingFolder_, name, false)) files.remove(workingFolder_, name);
    } catch (const SystemError& error) {
        if (error.error() != ENOENT) failWith(error);
    }
    const std::string listing = directoryListing(workingFolder_);
    // A fresh file of our own, or none: a name that came back in between is not written through.
    OpenOptions options;
    options.access = OpenOptions::Access::Write;
    options.createNew = true;
    std::unique_ptr<File> file;
    try {
        file = files.open(workingFolder_, name, options);
    } catch (const SystemError& error) {
        failWith(error);
    }
    try {
        file->writeAt(std::span(reinterpret_cast<const std::uint8_t*>(listing.data()), listing.size()), 0);
        file->close();
    } catch (const SystemError& error) {
        // A listing cut short (a full disk) is never left behind.
        file.reset();
        try {
            files.remove(workingFolder_, name);
        } catch (const SystemError&) {
            // The failure that stopped the listing is the one to report.
        }
        failWith(error);
    }
}

void CommandInterpreter::deleteFile(std::string_view name) {
    // Only a plain file name of the working directory: no path, no parent, no wildcard. Such a
    // command line is never one the program means to run, so it is refused loudly.
    std::string_view base, extension;
    if (!isShortName(name, base, extension))
        throw Failure(kBadFileName, "DEL refuses " + std::string(name));
    // A name already gone is nothing to do. Anything else that keeps the entry in the folder (a
    // folder of that name, a folder the program may not write) is a Failure naming it: the loan
    // list must not drop a loan whose file is still there.
    FileSystem& files = workingFolder_.files();
    try {
        files.remove(workingFolder_, name);
    } catch (const SystemError& error) {
        if (error.error() == ENOENT) return;
        throw Failure(kDeviceIoError, std::string(name) + ": cannot delete: " + error.reason());
    }
    // Gone for good: a crash now must not bring the file back.
    try {
        files.sync(workingFolder_);
    } catch (const SystemError& error) {
        throw Failure(kDeviceIoError, std::string(name) + ": cannot delete: " + error.reason());
    }
}

}  // namespace pennywardston
