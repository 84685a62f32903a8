#include "loan/loan_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace pennywardston
