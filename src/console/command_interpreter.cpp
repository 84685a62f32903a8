#include "console/command_interpreter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "console/failure.h"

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

// Writes all of `bytes`; 0, or the errno of the write that failed.
int writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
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
    std::vector<std::string> names;
    if (int error = folder.names(names)) throw Failure(kDeviceIoError, folder.path().string() + ": " + std::strerror(error));
    for (const std::string& name : names) {
        std::string_view base, extension;
        if (!isShortName(name, base, extension)) continue;
        struct stat status {};
        if (folder.status(name, status, false) != 0) continue;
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
    auto failWith = [&name](int error) { throw Failure(kDeviceIoError, name + ": " + std::strerror(error)); };
    // Whatever stands under the name (an old listing, a symlink, a FIFO, a device) is removed by
    // its name: never followed, never opened. A directory of that name cannot be, and stops here.
    if (int error = workingFolder_.remove(name); error != 0 && error != ENOENT) failWith(error);
    const std::string listing = directoryListing(workingFolder_);
    // A fresh file of our own, or none: a name that came back in between is not written through.
    UniqueFd file;
    if (int error = workingFolder_.openFile(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, file, 0600))
        failWith(error);
    int error = writeAll(file.get(), listing);
    if (const int closing = file.close(); error == 0) error = closing;
    if (error != 0) {
        // A listing cut short (a full disk) is never left behind.
        workingFolder_.remove(name);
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
    const int error = workingFolder_.remove(name);
    if (error != 0 && error != ENOENT)
        throw Failure(kDeviceIoError, std::string(name) + ": cannot delete: " + std::strerror(error));
}

}  // namespace pennywardston
