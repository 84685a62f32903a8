// What a file of the largest size the program reads costs it: --import --dry-run, --import and
// --reconcile of 16 MiB of line ends (with a header, and without one), run as the real program,
// each within 100 MB at its peak (the child's own maximum resident size, from wait4) and with its
// documented status. Under a small limit of address space (ulimit -v) every run ends with a
// documented status too: the task's own, or 1 and "out of memory", never an abort. The one
// argument is the program.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <vector>

#include "os/named_input.h"
#include "e2e/program_argument.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston::testing {
namespace {

std::string gProgram;

struct ProgramRun {
    bool exited = false;
    int status = -1;         // the exit status, when it exited
    int signal = 0;          // the signal that ended it, when one did
    long peakKilobytes = 0;  // its largest resident size
    std::string standardError;
};

// Runs the program with `arguments` in `folder`, its standard output thrown away, its standard
// error kept; with `addressSpace` bytes of address space at most (0: no limit).
ProgramRun runProgram(const TempFolder& folder, const std::vector<std::string>& arguments, rlim_t addressSpace = 0) {
    const std::string errors = (folder / "stderr.txt").string();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
        const int out = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(121);
        if (addressSpace > 0) {
            const rlimit limit{addressSpace, addressSpace};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(122);
        }
        std::vector<char*> argv = {const_cast<char*>(gProgram.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(gProgram.c_str(), argv.data());
        ::_exit(123);
    }
    ProgramRun run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return run;
    run.exited = WIFEXITED(status);
    if (run.exited) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.peakKilobytes = usage.ru_maxrss;
    run.standardError = folder.readFile("stderr.txt");
    return run;
}

// A folder with the loan HOUSE.MLY and two files of the largest size read: line ends after a
// header, and nothing but line ends.
struct LargeFiles {
    LargeFiles() {
        writeLoan(folder, LoanTerms{});
        const std::string header = "date,payment\n";
        folder.writeFile("header.csv", header + std::string(kLargestNamedInput - header.size(), '\n'));
        folder.writeFile("ends.csv", std::string(kLargestNamedInput, '\n'));
    }
    TempFolder folder;
};

struct Task {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string standardError;
};

const std::vector<Task>& tasks() {
    static const std::vector<Task> all = {
        {"a dry run", {"--import", "HOUSE", "header.csv", "--dry-run"}, 0, ""},
        {"an import", {"--import", "HOUSE", "header.csv"}, 0, ""},
        {"a reconciliation", {"--reconcile", "HOUSE", "header.csv"}, 0, ""},
        {"a dry run without a header", {"--import", "HOUSE", "ends.csv", "--dry-run"}, 1,
         "pennywardston: ends.csv: no header row (a line that names the columns, e.g. date,payment)\n"},
        {"a reconciliation without a header", {"--reconcile", "HOUSE", "ends.csv"}, 2,
         "pennywardston: ends.csv: no header row (a line that names the columns, e.g. date,payment)\n"},
    };
    return all;
}

TEST(LargeFile, SixteenMebibytesOfLineEndsCostLessThanAHundredMegabytes) {
    const LargeFiles files;
    for (const Task& task : tasks()) {
        SCOPED_TRACE(task.what);
        const ProgramRun run = runProgram(files.folder, task.arguments);
        ASSERT_TRUE(run.exited) << "signal " << run.signal;
        EXPECT_EQ(run.status, task.status);
        EXPECT_EQ(run.standardError, task.standardError);
        EXPECT_LT(run.peakKilobytes, 100 * 1000) << run.peakKilobytes << " kB";
        std::printf("[ figures  ] %s: peak %ld kB\n", task.what, run.peakKilobytes);
    }
}

TEST(LargeFile, UnderASmallAddressSpaceEveryRunEndsWithItsDocumentedStatus) {
    const LargeFiles files;
    const std::string outOfMemory = "pennywardston: out of memory\n";
    for (const Task& task : tasks()) {
        bool ranOutOfMemory = false;
        for (rlim_t megabytes : {16, 24, 32, 48, 64, 1024}) {
            SCOPED_TRACE(std::string(task.what) + " in " + std::to_string(megabytes) + " MB");
            const ProgramRun run = runProgram(files.folder, task.arguments, megabytes << 20);
            ASSERT_TRUE(run.exited) << "signal " << run.signal;
            if (run.status == 1 && run.standardError == outOfMemory) {
                ranOutOfMemory = true;
                continue;
            }
            EXPECT_EQ(run.status, task.status);
            EXPECT_EQ(run.standardError, task.standardError);
        }
        // The smallest space cannot hold the file: the limit was felt.
        EXPECT_TRUE(ranOutOfMemory) << task.what;
    }
    EXPECT_EQ(files.folder.names(), (std::vector<std::string>{"HOUSE.MLY", "ends.csv", "header.csv", "stderr.txt"}));
}

}  // namespace
}  // namespace pennywardston::testing

int main(int argc, char** argv) { return pennywardston::testing::runTestsOfProgram(argc, argv, pennywardston::testing::gProgram); }
