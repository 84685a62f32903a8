// Every file of the fuzz corpora run again through its harness: what the fuzzers once found or
// were seeded with stays fixed. A few seeds are also checked to have gone where they were meant
// to, so a harness that silently stops reaching its screens is noticed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "reliability/fuzz_harnesses.h"

namespace pennywardston {
namespace {

namespace fs = std::filesystem;

// Where the build says they are (tests/CMakeLists.txt): __FILE__ is no guide, since a build
// with -ffile-prefix-map (Debian's, for one) makes it relative to a folder the tests never run in.
const fs::path kCorpora = PENNYWARDSTON_FUZZ_CORPORA;

std::map<std::string, std::string> corpus(const std::string& harness) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(kCorpora / harness)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

const std::uint8_t* bytesOf(const std::string& file) { return reinterpret_cast<const std::uint8_t*>(file.data()); }

TEST(CorpusReplay, ListDirReaderTakesEveryCorpusFile) {
    auto files = corpus("list_dir");
    ASSERT_FALSE(files.empty());
    for (const auto& [name, bytes] : files) EXPECT_NO_THROW(fuzzing::listDir(bytesOf(bytes), bytes.size())) << name;
    std::printf("[ figures  ] list_dir files replayed: %zu\n", files.size());
}

TEST(CorpusReplay, EveryReadOnlyViewTakesEveryCorpusLoanAndLeavesItUnchanged) {
    auto files = corpus("loan_view");
    ASSERT_FALSE(files.empty());
    std::map<std::string, fuzzing::RunFigures> figures;
    for (const auto& [name, bytes] : files) {
        EXPECT_NO_THROW(figures[name] = fuzzing::loanView(bytesOf(bytes), bytes.size())) << name;
    }
    // A sound loan goes through every view to the exit screen; one with payments prints them.
    for (const char* sound : {"monthly_three_payments", "daily_no_payments"}) {
        ASSERT_TRUE(figures.count(sound)) << sound;
        EXPECT_EQ(figures[sound].status, 0) << sound;
    }
    EXPECT_GT(figures["monthly_three_payments"].printed, 0u);
    // Both of its refinance grids were printed, payment mode then difference mode.
    const std::string& printout = figures["monthly_three_payments"].printout;
    const std::string loanLine = std::string(36, ' ') + "LOAN: LOAN    \r\n";
    const std::size_t first = printout.find(loanLine);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(printout.find(loanLine, first + 1), std::string::npos);
    // At a rate of 0 the refinance still has its current term (balance over payment) and prints.
    EXPECT_NE(figures["refinance_at_rate_0"].printout.find(loanLine), std::string::npos);
    // A file with no state record is damaged: the unknown error ends the program.
    EXPECT_EQ(figures["no_state_record"].status, 1);
    std::printf("[ figures  ] loan_view files replayed: %zu\n", files.size());
}

TEST(CorpusReplay, KeystrokeScriptsKeepEveryLoanWholeAndTheInvariant) {
    auto files = corpus("keystrokes");
    ASSERT_FALSE(files.empty());
    std::map<std::string, fuzzing::RunFigures> figures;
    for (const auto& [name, bytes] : files) {
        EXPECT_NO_THROW(figures[name] = fuzzing::keystrokes(bytesOf(bytes), bytes.size())) << name;
    }
    // The scripted sessions end on the exit screen with every key taken.
    for (const char* session : {"payment_then_exit", "change_payment_and_escrow", "new_loan_then_delete_it",
                                "delete_last_payment_twice", "rate_change_and_reports"}) {
        ASSERT_TRUE(figures.count(session)) << session;
        EXPECT_EQ(figures[session].status, 0) << session;
        EXPECT_EQ(figures[session].keysTaken, files[session].size() - std::count(files[session].begin(), files[session].end(), '\0'))
            << session;
    }
    std::printf("[ figures  ] keystroke scripts replayed: %zu\n", files.size());
}

TEST(CorpusReplay, EveryStatementImportsWholeOrNotAtAllAndAgreesWithTheLoanAfter) {
    auto files = corpus("statement");
    ASSERT_FALSE(files.empty());
    std::map<std::string, fuzzing::StatementFigures> figures;
    for (const auto& [name, bytes] : files) {
        EXPECT_NO_THROW(figures[name] = fuzzing::statement(bytesOf(bytes), bytes.size())) << name;
    }
    // The seeds that are meant to be taken are taken, by the loan they are written for.
    EXPECT_EQ(figures["export_format"].imported, 1);
    EXPECT_EQ(figures["lender_headers"].imported, 1);
    EXPECT_EQ(figures["car_daily"].imported, 1);
    for (const char* refused : {"out_of_order", "below_minimum", "too_many_decimals", "too_many_payments"})
        EXPECT_EQ(figures[refused].imported, 0) << refused;
    std::printf("[ figures  ] statements replayed: %zu\n", files.size());
}

}  // namespace
}  // namespace pennywardston
