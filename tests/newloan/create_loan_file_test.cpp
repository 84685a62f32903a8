#include "loan/loan_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/failure.h"
#include "support/faulty_file_system.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

// An interrupted creation can leave its hidden temporary behind, and a link of that name may
// point anywhere: creation must write a file of its own and leave the link's target alone.
TEST(CreateLoanFile, ALeftoverAtTheTemporaryNameIsNeverWrittenThrough) {
    TempFolder folder;
    folder.writeFile("VICTIM.TXT", "keep me");
    std::filesystem::create_symlink(folder / "VICTIM.TXT", folder / ".HOUSE.MLY.pw-new");

    LoanRecord state;
    state.balance = 1000.0;
    LoanRecord header;
    header.monthDay = 101;
    header.year = 1990;
    header.amount = 20.0f;
    createLoanFile(folder.handle(), "HOUSE.MLY", state, header);

    EXPECT_TRUE(folder.readFile("VICTIM.TXT") == "keep me") << "the link's target was written through";
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"HOUSE.MLY", "VICTIM.TXT"}));
    const std::string file = folder.readFile("HOUSE.MLY");
    ASSERT_EQ(file.size(), 12000u);
    const auto first = state.encode();
    const auto last = header.encode();
    EXPECT_EQ(file.substr(0, 24), std::string(first.begin(), first.end()));
    EXPECT_EQ(file.substr(11976), std::string(last.begin(), last.end()));
}

// Once the loan has its name (linked, or renamed into place where the file system has no hard
// links) it is whole: what fails after that is said as a loan created that could not be finished,
// never as one that could not be created.
TEST(CreateLoanFile, AFailureAfterTheLoanHasItsNameSaysItWasCreatedAndWhatWasNotFinished) {
    using Call = testing::FaultyFileSystem::Call;
    struct Case {
        const char* what;
        bool withoutHardLinks;
        Call failing;
        std::string about;
    };
    const Case cases[] = {
        {"the folder's sync after the link", false, Call::SyncFolder, ""},
        {"the temporary's removal after the link", false, Call::Remove, ".HOUSE.MLY.pw-new"},
        {"the folder's sync after the rename", true, Call::SyncFolder, ""},
    };
    const testing::LoanTerms terms;
    const std::string loan = testing::loanFileBytes(terms.header(), terms.recordsAfter(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        testing::FaultyFileSystem faulty;
        const Folder watched = faulty.watch(folder.handle());
        if (c.withoutHardLinks) faulty.failOn(Call::Link, "HOUSE.MLY", 0, EPERM);
        faulty.failOn(c.failing, c.about);
        std::string failure;
        try {
            createLoanFile(watched, "HOUSE.MLY", terms.recordsAfter(0)[0], terms.header());
        } catch (const Failure& failed) {
            failure = failed.what();
        }
        EXPECT_EQ(failure, "HOUSE.MLY: created, but cannot finish: injected failure");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"HOUSE.MLY"});
        EXPECT_EQ(testing::firstDifferentRecord(folder.readFile("HOUSE.MLY"), loan), 0);
    }
}

}  // namespace
}  // namespace pennywardston
