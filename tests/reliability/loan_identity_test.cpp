// A loan file keeps its identity through every operation that changes it: a loan file that is a
// symlink goes on writing to its target, a hard link stays linked, another user's file keeps its
// owner, group and mode (0640), and in each case the file holds exactly the change a plain loan
// file gets. The linked changes answered Y, which write two records as one change, included.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "reliability/program_run.h"
#include "reliability/writing_operations.h"
#include "shell/program.h"

namespace pennywardston {
namespace {

using testing::kOperations;
using testing::Operation;
using testing::ProgramRun;
using testing::seedLoans;

enum class Identity { Symlink, HardLink, OtherOwner };

const char* describe(Identity identity) {
    switch (identity) {
        case Identity::Symlink: return "symlink";
        case Identity::HardLink: return "hard link";
        case Identity::OtherOwner: return "another user's file";
    }
    return "";
}

constexpr uid_t kOtherUser = 4242;
constexpr gid_t kOtherGroup = 4343;
const char* const kLoans[] = {"CAR.DLY", "HOUSE.MLY"};

struct Identified {
    struct stat status {};
    bool symlink = false;
};

// The loan named `name` in `run` as it stands on disk: the file its name leads to, and whether
// the name itself is a symlink.
Identified identify(const ProgramRun& run, const std::string& name) {
    Identified found;
    struct stat link {};
    EXPECT_EQ(::lstat((run.folder / name).c_str(), &link), 0);
    found.symlink = S_ISLNK(link.st_mode);
    EXPECT_EQ(::stat((run.folder / name).c_str(), &found.status), 0);
    return found;
}

// Gives both seed loans the identity; their targets or second names live in `outside`.
void giveIdentity(const ProgramRun& run, const testing::TempFolder& outside, Identity identity) {
    for (const char* name : kLoans) {
        const std::filesystem::path loan = run.folder / name;
        switch (identity) {
            case Identity::Symlink:
                std::filesystem::rename(loan, outside / name);
                std::filesystem::create_symlink(outside / name, loan);
                break;
            case Identity::HardLink:
                std::filesystem::create_hard_link(loan, outside / name);
                break;
            case Identity::OtherOwner:
                ASSERT_EQ(::chown(loan.c_str(), kOtherUser, kOtherGroup), 0);
                ASSERT_EQ(::chmod(loan.c_str(), 0640), 0);
                break;
        }
    }
}

std::map<std::string, std::string> afterOnPlainFiles(const Operation& operation) {
    ProgramRun plain;
    seedLoans(plain.folder);
    testing::queueKeys(plain.device, operation.keys);
    EXPECT_EQ(runProgram(plain.console), 0) << operation.what;
    return plain.files();
}

TEST(LoanIdentity, EveryChangeOfALoanIsWrittenIntoTheSameFileWithItsLinksOwnerAndModeKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root (CI runs as root)";
    int checked = 0;
    for (const Operation& operation : kOperations) {
        const std::string what = operation.what;
        if (what == "new loan" || what == "delete a loan file") continue;
        const auto expected = afterOnPlainFiles(operation);
        for (Identity identity : {Identity::Symlink, Identity::HardLink, Identity::OtherOwner}) {
            SCOPED_TRACE(what + ", " + describe(identity));
            ProgramRun run;
            testing::TempFolder outside;
            seedLoans(run.folder);
            giveIdentity(run, outside, identity);
            Identified before[2] = {identify(run, kLoans[0]), identify(run, kLoans[1])};

            testing::queueKeys(run.device, operation.keys);
            ASSERT_EQ(runProgram(run.console), 0);

            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE(kLoans[i]);
                const Identified after = identify(run, kLoans[i]);
                // The name still leads to the same file, which holds the change.
                EXPECT_EQ(run.folder.readFile(kLoans[i]), expected.at(kLoans[i]));
                EXPECT_EQ(after.symlink, before[i].symlink);
                EXPECT_EQ(after.status.st_ino, before[i].status.st_ino);
                EXPECT_EQ(after.status.st_nlink, before[i].status.st_nlink);
                EXPECT_EQ(after.status.st_uid, before[i].status.st_uid);
                EXPECT_EQ(after.status.st_gid, before[i].status.st_gid);
                EXPECT_EQ(after.status.st_mode, before[i].status.st_mode);
                if (identity == Identity::HardLink) {
                    EXPECT_EQ(outside.readFile(kLoans[i]), expected.at(kLoans[i]));
                }
            }
            // Nothing else was left in the folder: no journal, no copy.
            EXPECT_EQ(run.folder.names(), std::vector<std::string>(std::begin(kLoans), std::end(kLoans)));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 27);
}

}  // namespace
}  // namespace pennywardston
