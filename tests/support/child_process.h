// Running part of a test in a child process, for what must not touch the test process itself: a
// lowered file-size limit, dropped privileges, or a step that would block for ever if the program
// opened a FIFO by mistake.
#pragma once

#include <functional>
#include <string>

namespace pennywardston::testing {

struct ChildOptions {
    // As root the child takes the user and group ids of nobody (65534): root writes through any
    // mode, so a read-only folder only stops an unprivileged user.
    bool unprivileged = false;
    // The largest file the child may write, in bytes (0: no limit). SIGXFSZ is ignored, so a
    // write past it fails with EFBIG as a full disk fails with ENOSPC.
    long long fileSizeLimit = 0;
};

// Runs `body` in a child process and returns the text it returned ("uncaught: " and the what()
// of anything it threw). A child still running after a minute is stopped by its alarm and the
// text says it blocked, so a test that would hang fails instead.
std::string runInChild(const std::function<std::string()>& body, ChildOptions options = {});

}  // namespace pennywardston::testing
