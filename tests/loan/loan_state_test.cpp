// The loan as loaded from its file: the header's minimum payment and origination, the state
// record found after the last payment, and the reference date of the last payment.
#include "loan/loan_state.h"

#include <gtest/gtest.h>

#include "loan/loan_file.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

TEST(LoanStateLoad, ALoanWithoutPaymentsIsDatedByItsOrigination) {
    TempFolder folder;
    testing::writeLoan(folder, "CAR.DLY", testing::headerRecord(1215, 1989, 312.5f),
                       {testing::stateRecord(85000.456, 9.75f, 42.25f)});
    LoanFile file = LoanFile::open(folder / "CAR.DLY");
    LoanState state = LoanState::load(file);
    EXPECT_EQ(state.payments(), 0);
    EXPECT_EQ(state.referenceMonthDay, 1215);
    EXPECT_EQ(state.referenceYear, 1989);
    EXPECT_EQ(state.balance, 85000.456);
    EXPECT_EQ(state.rate, 9.75f);
    EXPECT_EQ(state.escrow, 42.25f);
    EXPECT_EQ(state.minimumPayment, 312.5f);
}

TEST(LoanStateLoad, AfterADeletedPaymentTheStaleStateRecordBehindIsNotRead) {
    TempFolder folder;
    testing::writeLoan(folder, "HOUSE.MLY", testing::headerRecord(1215, 1989, 150.0f),
                       {testing::paymentRecord(105, 1990, 1000.0, 9.5f, 50.0f, 150.0f),
                        testing::paymentRecord(1231, 1990, 900.0, 9.5f, 50.0f, 150.0f),
                        LoanRecord{0, 0, 800.25, 9.25f, 55.0f, 150.0f},
                        LoanRecord{0, 0, 700.0, 9.25f, 55.0f, 0.0f}});
    LoanFile file = LoanFile::open(folder / "HOUSE.MLY");
    LoanState state = LoanState::load(file);
    EXPECT_EQ(state.stateRecord, 3);
    EXPECT_EQ(state.referenceMonthDay, 1231);
    EXPECT_EQ(state.referenceYear, 1990);
    EXPECT_EQ(state.balance, 800.25);
    EXPECT_EQ(state.rate, 9.25f);
    EXPECT_EQ(state.escrow, 55.0f);
}

}  // namespace
}  // namespace pennywardston
