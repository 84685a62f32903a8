// A task of the command line run once on a FaultyFileSystem, with one fault at its n-th file
// operation (failing, killed just before, a write cut short or a disk filled after some bytes),
// and the program started once more afterwards: what the task answered, what it left, what a
// crash of the machine could have left, and the folder after the next start.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "os/folder.h"
#include "reliability/program_run.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"
#include "tasks/task_result.h"

namespace pennywardston::testing {

enum class Fault { None, FailAt, KillAt, CutShortAt, FillDiskAt };

using Files = std::map<std::string, std::string>;

struct TaskOutcome {
    TaskResult result;
    bool killed = false;
    long ioCount = 0;
    std::vector<FaultyFileSystem::WriteCall> writes;
    Files asLeft;                          // before any new start
    std::vector<FolderImage> crashImages;  // what a crash at the end (or the kill) can leave
    Files files;                           // once the program has started again
};

// `task` run on a folder `seed` fills, with `fault` at call `at` (a write cut short or a disk
// filled after `stored` bytes); `what` names the task when the start after it fails.
inline TaskOutcome runUnderFault(void (*seed)(const TempFolder& folder),
                                 const std::function<TaskResult(const Folder& folder)>& task, Fault fault, long at,
                                 std::size_t stored = 0, const char* what = "the task") {
    TempFolder folder;
    seed(folder);
    FaultyFileSystem faulty;
    const Folder watched = faulty.watch(folder.handle());
    if (fault == Fault::FailAt) faulty.failAt(at);
    if (fault == Fault::KillAt) faulty.killAt(at);
    if (fault == Fault::CutShortAt) faulty.cutShortAt(at, stored);
    if (fault == Fault::FillDiskAt) faulty.fillDiskAt(at, stored);
    TaskOutcome outcome;
    try {
        outcome.result = task(watched);
    } catch (const SimulatedKill&) {
        outcome.killed = true;
    }
    outcome.ioCount = faulty.count();
    outcome.writes = faulty.writes();
    outcome.asLeft = folder.contents();
    outcome.crashImages = faulty.crashImages();
    EXPECT_EQ(startIn(folder), 0) << "the start after " << what << " failed, I/O " << at;
    outcome.files = folder.contents();
    return outcome;
}

}  // namespace pennywardston::testing
