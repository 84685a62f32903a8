// The loan as loaded from its file: the header's minimum payment and origination, the state
// record found after the last payment, and the reference date of the last payment; and its
// current terms alone, as the refinance reads them.
#include "loan/loan_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "loan/loan_file.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

struct LoadCase {
    const char* what;
    LoanRecord header;
    std::vector<LoanRecord> records;
    // What it loads as.
    int stateRecord;
    std::int16_t referenceMonthDay;
    std::int16_t referenceYear;
    double balance;
    float rate;
    float escrow;
    float minimumPayment;
};

void PrintTo(const LoadCase& load, std::ostream* out) { *out << load.what; }

class LoanStateLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoanStateLoad, TakesTheHeaderTheStateRecordAndTheLastPaymentsDate) {
    const LoadCase& c = GetParam();
    TempFolder folder;
    testing::writeLoan(folder, "HOUSE.MLY", c.header, c.records);
    LoanFile file = LoanFile::open(folder.handle(), "HOUSE.MLY");
    const LoanState state = LoanState::load(file);
    EXPECT_EQ(state.stateRecord, c.stateRecord);
    EXPECT_EQ(state.payments(), c.stateRecord - 1);
    EXPECT_EQ(state.referenceMonthDay, c.referenceMonthDay);
    EXPECT_EQ(state.referenceYear, c.referenceYear);
    EXPECT_EQ(state.balance, c.balance);
    EXPECT_EQ(state.rate, c.rate);
    EXPECT_EQ(state.escrow, c.escrow);
    EXPECT_EQ(state.minimumPayment, c.minimumPayment);
    EXPECT_EQ(state.originMonthDay, c.header.monthDay);
    EXPECT_EQ(state.originYear, c.header.year);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, LoanStateLoad,
    ::testing::Values(
        LoadCase{"without payments it is dated by its origination", testing::headerRecord(1215, 1989, 312.5f),
                 {testing::stateRecord(85000.456, 9.75f, 42.25f)}, 1, 1215, 1989, 85000.456, 9.75f, 42.25f, 312.5f},
        // The state record left behind by a deleted payment (record 4) is not read.
        LoadCase{"after a deleted payment",
                 testing::headerRecord(1215, 1989, 150.0f),
                 {testing::paymentRecord(105, 1990, 1000.0, 9.5f, 50.0f, 150.0f),
                  testing::paymentRecord(1231, 1990, 900.0, 9.5f, 50.0f, 150.0f),
                  LoanRecord{0, 0, 800.25, 9.25f, 55.0f, 150.0f}, LoanRecord{0, 0, 700.0, 9.25f, 55.0f, 0.0f}},
                 3, 1231, 1990, 800.25, 9.25f, 55.0f, 150.0f}));

TEST(LoanStateCurrentTerms, AreReadWithoutTheLastPayment) {
    TempFolder folder;
    testing::writeLoanWithPayments(folder, "HOUSE.MLY", 10);
    LoanFile whole = LoanFile::open(folder.handle(), "HOUSE.MLY");
    const LoanState loaded = LoanState::load(whole);
    LoanFile current = LoanFile::open(folder.handle(), "HOUSE.MLY");
    const LoanState terms = LoanState::loadCurrentTerms(current);
    // Record 500, the twelve reads of the search, the state record; load reads record 10 too.
    EXPECT_EQ(current.reads(), 14);
    EXPECT_EQ(whole.reads(), 15);
    EXPECT_EQ(terms.stateRecord, 11);
    EXPECT_EQ(terms.minimumPayment, loaded.minimumPayment);
    EXPECT_EQ(terms.balance, loaded.balance);
    EXPECT_EQ(terms.rate, loaded.rate);
    EXPECT_EQ(terms.escrow, loaded.escrow);
    EXPECT_EQ(terms.referenceMonthDay, 0);
    EXPECT_EQ(terms.referenceYear, 0);
}

}  // namespace
}  // namespace pennywardston
