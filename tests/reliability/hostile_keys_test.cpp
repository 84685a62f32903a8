// Keys that mean nothing, typed everywhere: control characters, bytes above 127 and unknown
// extended keys before every real key of every writing operation, and long pastes into menus
// and fields. The program ignores them, keeps the real keys in the order typed, and leaves
// exactly the files the clean run leaves.
#include <gtest/gtest.h>

#include <string>

#include "reliability/fuzz_harnesses.h"
#include "reliability/program_run.h"
#include "reliability/writing_operations.h"
#include "shell/program.h"
#include "support/row_25.h"

namespace pennywardston {
namespace {

using testing::kOperations;
using testing::ProgramRun;

// Characters with no meaning anywhere: every control character but Backspace, Enter and Esc,
// DEL, every byte above 127, and extended keys whose second code no screen uses (F1, F2, Alt-X,
// F11), or whose second code is a letter, a digit, the point or the slash, which no field may
// take as typed (Left "K", Right "M", Home "G", End "O", PgUp "I", PgDn "Q", Ins "R", Del "S",
// F7 to F10 "A" to "D", Alt-B "0", Alt-N "1", Alt-M "2", Alt-C ".", Alt-V "/"). Up, Down and
// Alt-D are not among them: menus move on the first two, the loan list deletes on the third.
std::vector<std::string> meaninglessKeys() {
    std::vector<std::string> keys;
    for (int c = 1; c < 32; ++c)
        if (c != 8 && c != 13 && c != 27) keys.emplace_back(1, static_cast<char>(c));
    for (int c = 127; c < 256; ++c) keys.emplace_back(1, static_cast<char>(c));
    for (char scan : {';', '<', '-', '\x85', 'K', 'M', 'G', 'O', 'I', 'Q', 'R', 'S', 'A', 'B', 'C', 'D', '0', '1',
                      '2', '.', '/'})
        keys.push_back(testing::twoCharacterKey(scan));
    return keys;
}

struct RunResult {
    int status = -1;
    std::size_t keysLeft = 0;
    std::map<std::string, std::string> files;
};

// Runs `operation` with `junk` keys from the meaningless set before each of its own keys, but
// for the answers Y and N: a one-key question takes whatever key comes first as its answer.
RunResult runWithJunk(const testing::Operation& operation, int junk) {
    static const std::vector<std::string> kJunk = meaninglessKeys();
    ProgramRun run;
    testing::seedLoans(run.folder);
    std::string keys;
    std::size_t next = 0;
    // Each real key keeps its place; the junk goes in front of it.
    for (const std::string& key : testing::keysOf(operation.keys)) {
        if (key != "Y" && key != "N")
            for (int j = 0; j < junk; ++j) keys += kJunk[next++ % kJunk.size()];
        keys += key;
    }
    testing::queueKeys(run.device, keys);
    RunResult result;
    try {
        result.status = runProgram(run.console);
    } catch (const ScriptExhausted&) {
    }
    EXPECT_TRUE(testing::row25StayedBlank(run.device)) << operation.what;
    result.keysLeft = run.device.keysLeft();
    result.files = run.files();
    return result;
}

TEST(HostileKeys, MeaninglessKeysBeforeEveryKeyChangeNothingAnOperationWrites) {
    for (const testing::Operation& operation : kOperations) {
        RunResult clean = runWithJunk(operation, 0);
        ASSERT_EQ(clean.status, 0) << operation.what;
        RunResult hostile = runWithJunk(operation, 37);
        EXPECT_EQ(hostile.status, 0) << operation.what;
        EXPECT_EQ(hostile.keysLeft, 0u) << operation.what;
        EXPECT_TRUE(hostile.files == clean.files) << operation.what;
    }
}

TEST(HostileKeys, APasteOfThousandsOfCharactersIntoEachFieldOfTheNewLoanForm) {
    // Every field of the form takes 3,000 pasted characters (digits, letters, punctuation),
    // then Backspace enough to clear whatever it kept, then its real value.
    std::string paste;
    for (int i = 0; i < 3000; ++i) paste.push_back(static_cast<char>("7a.Q/ 3,$-9"[i % 11]));
    const std::string clear(3000, '\b');
    const char* values[] = {"BOAT", "MONTHLY", "15000", "8.25", "0", "300", "5/1/21"};
    std::string keys = "x" + testing::kDown + testing::kEnter;
    for (const char* value : values) keys += paste + clear + value + "\r";
    keys += "Y" + testing::kEsc;

    ProgramRun run;
    testing::queueKeys(run.device, keys);
    EXPECT_EQ(runProgram(run.console), 0);
    EXPECT_EQ(run.device.keysLeft(), 0u);
    EXPECT_TRUE(testing::row25StayedBlank(run.device));

    ProgramRun plain;
    testing::queueKeys(plain.device, std::string(kOperations[0].keys));
    ASSERT_EQ(runProgram(plain.console), 0);
    ASSERT_TRUE(plain.folder.exists("BOAT.MLY"));
    EXPECT_EQ(run.folder.names(), plain.folder.names());
    EXPECT_TRUE(run.folder.readFile("BOAT.MLY") == plain.folder.readFile("BOAT.MLY"));
}

}  // namespace
}  // namespace pennywardston
