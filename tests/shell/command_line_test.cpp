#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pennywardston {
namespace {

CommandLineOutcome read(std::vector<std::string_view> arguments) { return readCommandLine(arguments); }

TEST(CommandLine, NoArgumentsRunsTheProgramAndSaysNothing) {
    const CommandLineOutcome outcome = read({});
    EXPECT_TRUE(outcome.runProgram);
    EXPECT_EQ(outcome.standardOutput, "");
    EXPECT_EQ(outcome.standardError, "");
}

TEST(CommandLine, VersionIsOneLineOnStandardOutput) {
    const CommandLineOutcome outcome = read({"--version"});
    EXPECT_FALSE(outcome.runProgram);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.standardOutput, "pennywardston 3.0\n");
    EXPECT_EQ(outcome.standardError, "");
}

TEST(CommandLine, HelpStartsWithTheUsageAndNamesEveryOption) {
    const CommandLineOutcome outcome = read({"--help"});
    EXPECT_FALSE(outcome.runProgram);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.standardOutput.rfind("usage: pennywardston [--help | --version]\n", 0), 0u);
    EXPECT_NE(outcome.standardOutput.find("\n  --help "), std::string::npos);
    EXPECT_NE(outcome.standardOutput.find("\n  --version "), std::string::npos);
    EXPECT_NE(outcome.standardOutput.find("PRINTOUT.TXT"), std::string::npos);
    EXPECT_EQ(outcome.standardError, "");
}

TEST(CommandLine, AnythingElseIsAOneLineUsageErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string error;
    };
    const std::string usage = "; usage: pennywardston [--help | --version]\n";
    const std::vector<Case> cases = {
        {{"--bogus"}, "pennywardston: unknown argument '--bogus'" + usage},
        {{"-h"}, "pennywardston: unknown argument '-h'" + usage},
        {{"HOUSE.MLY"}, "pennywardston: unknown argument 'HOUSE.MLY'" + usage},
        {{""}, "pennywardston: unknown argument ''" + usage},
        {{"--help", "--version"}, "pennywardston: too many arguments" + usage},
        {{"--version", "x"}, "pennywardston: too many arguments" + usage},
        {{"x", "--help"}, "pennywardston: unknown argument 'x'" + usage},
        // a control sequence typed as an argument is shown, never sent to the terminal
        {{"\x1b[2J\n\xff"}, "pennywardston: unknown argument '\\x1B[2J\\x0A\\xFF'" + usage},
    };
    for (const Case& c : cases) {
        const CommandLineOutcome outcome = read(c.arguments);
        SCOPED_TRACE(c.error);
        EXPECT_FALSE(outcome.runProgram);
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_EQ(outcome.standardOutput, "");
        EXPECT_EQ(outcome.standardError, c.error);
    }
}

}  // namespace
}  // namespace pennywardston
