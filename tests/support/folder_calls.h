// The folder's raw calls, which only the os floor makes, reached by the tests of the folder
// itself: each returns 0 or the errno of the failure, as Folder's own do.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "os/folder.h"

namespace pennywardston {

struct FolderCallsForTests {
    static int openFile(const Folder& folder, std::string_view name, int flags, UniqueFd& opened, mode_t mode = 0) {
        return folder.openFile(name, flags, opened, mode);
    }
    static int status(const Folder& folder, std::string_view name, struct stat& status, bool followLinks) {
        return folder.status(name, status, followLinks);
    }
    static int remove(const Folder& folder, std::string_view name) { return folder.remove(name); }
    static int link(const Folder& folder, std::string_view from, std::string_view to) { return folder.link(from, to); }
    static int renameWithoutReplacing(const Folder& folder, std::string_view from, std::string_view to) {
        return folder.renameWithoutReplacing(from, to);
    }
    static int readLink(const Folder& folder, std::string_view name, std::string& target) {
        return folder.readLink(name, target);
    }
    static int names(const Folder& folder, std::vector<std::string>& names) { return folder.names(names); }
};

}  // namespace pennywardston
