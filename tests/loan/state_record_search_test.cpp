/*
 * Checks how the state record is found after the last dated payment, and what a loan loads from
 * it. The tests write a loan file into a temporary folder, open it and compare the record number
 * or the loaded fields. Some also compare the number of reads, so a change to the steps of the
 * search shows up here even when its result is still right.
 */
#include "loan/loan_file.h"

#include <gtest/gtest.h>

#include "console/failure.h"
#include "loan/loan_state.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

struct SearchCase {
    int payments;
    int stateRecord;
    long reads;  // 0: not checked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SearchCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SearchCase& search, std::ostream* out) { *out << search.payments << " payments"; }

class StateRecordSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(StateRecordSearch, FindsTheRecordAfterTheLastPayment) {
    TempFolder folder;
    testing::writeLoanWithPayments(folder, "HOUSE.MLY", GetParam().payments);
    LoanFile file = LoanFile::open(folder / "HOUSE.MLY");
    EXPECT_EQ(file.locateStateRecord(), GetParam().stateRecord);
    if (GetParam().reads > 0) {
        EXPECT_EQ(file.reads(), GetParam().reads);
    }
}

// The counts fit a search that goes forward in tens, then back one record at a time: with 10
// payments it reads 10, 20, 19 down to 11, and 10 again, twelve in all. The last three cases lie
// near the end of the file, where ten past 490 is the header in 500, and 499 is the last place for
// a state record.
INSTANTIATE_TEST_SUITE_P(Payments, StateRecordSearch,
                         ::testing::Values(SearchCase{0, 1, 10}, SearchCase{9, 10, 2}, SearchCase{10, 11, 12},
                                           SearchCase{489, 490, 0}, SearchCase{490, 491, 0},
                                           SearchCase{498, 499, 0}));

TEST(StateRecordSearchDamage, AFileWithoutAStateRecordIsAFailure) {
    TempFolder folder;
    // Dated payments fill records 1 to 499 and the header takes 500, so no place is left for a
    // state record.
    std::vector<LoanRecord> records(499, testing::paymentRecord(105, 1990, 1000.0, 9.5f, 0.0f, 100.0f));
    testing::writeLoan(folder, "FULL.MLY", testing::headerRecord(1215, 1989, 100.0f), records);
    LoanFile file = LoanFile::open(folder / "FULL.MLY");
    EXPECT_THROW(file.locateStateRecord(), Failure);
}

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

// Records 3 and 4 both have no date. Record 3 directly follows the last dated payment, so the
// balance is its 800.25 and not the 700.0 of record 4, and its leftover amount of 150 does not
// make it a payment.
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

TEST(LoanStateLoad, TheCurrentTermsAreReadWithoutTheLastPayment) {
    TempFolder folder;
    testing::writeLoanWithPayments(folder, "HOUSE.MLY", 10);
    LoanFile whole = LoanFile::open(folder / "HOUSE.MLY");
    const LoanState loaded = LoanState::load(whole);
    LoanFile current = LoanFile::open(folder / "HOUSE.MLY");
    const LoanState terms = LoanState::loadCurrentTerms(current);
    // Record 500, the twelve reads of the search, the state record; load reads record 10 too.
    EXPECT_EQ(current.reads(), 14);
    EXPECT_EQ(whole.reads(), 15);
    EXPECT_EQ(terms.stateRecord, 11);
    EXPECT_EQ(terms.minimumPayment, loaded.minimumPayment);
    EXPECT_EQ(terms.balance, loaded.balance);
    EXPECT_EQ(terms.rate, loaded.rate);
    EXPECT_EQ(terms.escrow, loaded.escrow);
    // The date stands in record 10, which this way of loading does not read, so it stays zero.
    EXPECT_EQ(terms.referenceMonthDay, 0);
    EXPECT_EQ(terms.referenceYear, 0);
}

}  // namespace
}  // namespace pennywardston
