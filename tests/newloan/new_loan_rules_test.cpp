// The one creation behind the form and --new: the folder's refusals before anything is written,
// and no file for values that no row of the form would take.
#include "newloan/new_loan_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

// 10 % of 12000 a month and no escrow: a minimum payment of at least 100.
const NewLoanValues kCar{"CAR", LoanKind::Daily, 12000.0, 10.0f, 0.0f, 100.0f, {6, 5, 1940}};

TEST(NewLoanRules, TheFolderRefusesATwentyFirstLoanAndANameInUseWithNothingWritten) {
    TempFolder folder;
    LoanDirectory directory;
    directory.append({"CAR     ", LoanKind::Monthly});
    EXPECT_EQ(createNewLoan(folder.handle(), directory, kCar), NewLoanRefusal::NameUsed);
    for (int i = 1; i < LoanDirectory::kLoanLimit; ++i) directory.append({"LOAN" + std::to_string(i), LoanKind::Monthly});
    NewLoanValues boat = kCar;
    boat.name = "BOAT";
    EXPECT_EQ(createNewLoan(folder.handle(), directory, boat), NewLoanRefusal::TwentyLoans);
    // A full folder refuses whatever the name, one in use too: the form refuses the twenty-first
    // loan before a name is typed.
    EXPECT_EQ(createNewLoan(folder.handle(), directory, kCar), NewLoanRefusal::TwentyLoans);
    EXPECT_TRUE(folder.names().empty());
    EXPECT_EQ(directory.count(), LoanDirectory::kLoanLimit);
}

TEST(NewLoanRules, ValuesNoRowWouldTakeMakeNoFile) {
    const auto changed = [](auto change) {
        NewLoanValues values = kCar;
        change(values);
        return values;
    };
    const NewLoanValues refused[] = {
        changed([](NewLoanValues& v) { v.name.clear(); }),
        changed([](NewLoanValues& v) { v.balance = 0.0; }),
        changed([](NewLoanValues& v) { v.rate = 0.0f; }),
        changed([](NewLoanValues& v) { v.minimumPayment = 99.99f; }),
        changed([](NewLoanValues& v) { v.origination = {2, 29, 1989}; }),
        changed([](NewLoanValues& v) { v.origination = {1, 1, 1899}; }),
    };
    for (const NewLoanValues& values : refused) {
        TempFolder folder;
        LoanDirectory directory;
        EXPECT_THROW(createNewLoan(folder.handle(), directory, values), Failure);
        EXPECT_TRUE(folder.names().empty());
        EXPECT_EQ(directory.count(), 0);
    }
    // The bound itself is taken.
    TempFolder folder;
    LoanDirectory directory;
    EXPECT_EQ(createNewLoan(folder.handle(), directory, kCar), NewLoanRefusal::None);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"CAR.DLY"});
    ASSERT_EQ(directory.count(), 1);
    EXPECT_EQ(directory.at(0).name, "CAR");
}

}  // namespace
}  // namespace pennywardston
