#include "support/processes.h"

#include <signal.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pennywardston::testing {

namespace {

constexpr auto kLongestWait = std::chrono::seconds(10);

// Looks again and again until `done` or the longest wait has passed; whether it was done.
template <typename Done>
bool waitUntil(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        const timespec look{0, 1000000};
        ::nanosleep(&look, nullptr);
    }
    return true;
}

}  // namespace

std::filesystem::path writeScript(const TempFolder& folder, const std::string& name, const std::string& text) {
    folder.writeFile(name, text);
    std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
    return folder / name;
}

bool groupEnded(pid_t group) {
    return waitUntil([group] {
        if (::kill(-group, 0) != 0 && errno == ESRCH) return true;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            std::ifstream file(entry.path() / "stat");
            std::string stat;
            if (!std::getline(file, stat)) continue;
            // After the command's name: the state, the parent, the process group.
            const std::size_t nameEnd = stat.rfind(')');
            if (nameEnd == std::string::npos) continue;
            std::istringstream fields(stat.substr(nameEnd + 1));
            char state = 0;
            pid_t parent = 0, itsGroup = 0;
            if (fields >> state >> parent >> itsGroup && itsGroup == group && state != 'Z') return false;
        }
        return true;
    });
}

pid_t readPidFile(const std::filesystem::path& path) {
    pid_t pid = 0;
    waitUntil([&] {
        std::ifstream file(path);
        std::string line;
        if (!std::getline(file, line) || file.eof()) return false;  // not yet written to its line end
        std::istringstream(line) >> pid;
        return pid > 0;
    });
    return pid;
}

char processState(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The name in parentheses may hold blanks and parentheses: the state follows the last ")".
    const std::size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? 0 : stat[end + 2];
}

}  // namespace pennywardston::testing
