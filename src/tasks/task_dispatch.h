// Running a task of the command line and ending with its exit status: the one place that says
// which task answers a request, reads the FILE an import or a reconciliation is given, and turns
// what a task gave into what the user sees and the status the shell gets.
//
// Exit statuses: the task's own (0; 1 for a failure or a difference found; 2 for a statement the
// reconciliation cannot read); 1 when standard output cannot take the whole answer, standard
// error then saying so, or, after a task that changed the folder, saying what was done ("...
// imported 3 payments ..., but cannot write the report to standard output"), so that nobody
// takes the failure for a change not made and makes it again.
#pragma once

#include <cstdio>

#include "os/folder.h"
#include "tasks/task_request.h"
#include "tasks/task_result.h"

namespace pennywardston {

// Runs `request` on `folder`. FILE is read from where the program was started (it never changes
// folder), or standard input for "-"; a FILE that cannot be read is refused before the folder is
// looked at: status 1 for an import (nothing was written), 2 for a reconciliation, whose 2 means
// a file it cannot read.
TaskResult runTask(const Folder& folder, const TaskRequest& request);

// Writes `result` on `out` and `err` and gives the exit status.
int printTaskResult(const TaskResult& result, std::FILE* out, std::FILE* err);

}  // namespace pennywardston
