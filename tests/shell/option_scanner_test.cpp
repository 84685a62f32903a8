#include "shell/option_scanner.h"

#include <getopt.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace pennywardston {
namespace {

// A table with what the program's own does not have: two long names that share a prefix, and
// short forms, one of them taking a value.
constexpr OptionSpec kTable[] = {
    {"export", '\0', "NAME"}, {"exit", '\0', ""}, {"check", 'c', ""}, {"help", 'h', ""}, {"output", 'o', "FILE"},
};

// One line per scanned argument, e.g. "option --export=HOUSE", "unknown -x in -cx".
std::vector<std::string> scan(std::vector<std::string_view> arguments) {
    std::vector<std::string> lines;
    for (const ScannedArgument& a : scanOptions(kTable, arguments)) {
        switch (a.kind) {
            case ScannedKind::Option:
                lines.push_back("option " + a.named + (kTable[a.option].valueName.empty() ? "" : "=" + a.value));
                break;
            case ScannedKind::Operand: lines.push_back("operand " + a.text); break;
            case ScannedKind::Unknown: lines.push_back("unknown " + a.text + " in " + a.argument); break;
            case ScannedKind::Ambiguous: {
                std::string line = "ambiguous " + a.text + ":";
                for (std::size_t i : a.candidates) line += " " + std::string(kTable[i].longName);
                lines.push_back(line);
                break;
            }
            case ScannedKind::MissingValue: lines.push_back("missing " + a.named); break;
            case ScannedKind::UnwantedValue: lines.push_back("unwanted " + a.named + " in " + a.argument); break;
        }
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(OptionScanner, ReadsEachGnuFormInTheOrderGiven) {
    struct Case {
        std::vector<std::string_view> arguments;
        Lines scanned;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{"--export", "HOUSE"}, {"option --export=HOUSE"}},
        {{"--export=HOUSE"}, {"option --export=HOUSE"}},
        {{"--export=a=b"}, {"option --export=a=b"}},  // only the first '=' ends the name
        {{"--export="}, {"option --export="}},        // an empty value is a value: the caller judges it
        {{"--export", "--check"}, {"option --export=--check"}},  // the next argument, whatever it looks like
        {{"--exp", "HOUSE"}, {"option --export=HOUSE"}},
        {{"--expo=HOUSE"}, {"option --export=HOUSE"}},
        {{"--exi"}, {"option --exit"}},
        {{"--exit"}, {"option --exit"}},
        {{"--c"}, {"option --check"}},
        {{"-c"}, {"option -c"}},
        {{"-ch"}, {"option -c", "option -h"}},
        {{"-cofile"}, {"option -c", "option -o=file"}},  // the rest of a bundle is the value
        {{"-co", "file"}, {"option -c", "option -o=file"}},
        {{"-o", "-c"}, {"option -o=-c"}},
        {{"loans", "--check", "more"}, {"operand loans", "option --check", "operand more"}},
        {{"--", "-odd", "--check"}, {"operand -odd", "operand --check"}},
        {{"--check", "--", "--"}, {"option --check", "operand --"}},
        {{"-"}, {"operand -"}},
        {{""}, {"operand "}},
        // what is wrong, each in its place among the rest
        {{"--bogus"}, {"unknown --bogus in --bogus"}},
        {{"--bogus=1", "loans"}, {"unknown --bogus=1 in --bogus=1", "operand loans"}},
        {{"--=1"}, {"unknown --=1 in --=1"}},
        {{"--EXPORT", "HOUSE"}, {"unknown --EXPORT in --EXPORT", "operand HOUSE"}},
        {{"-x"}, {"unknown -x in -x"}},
        {{"-cxh"}, {"option -c", "unknown -x in -cxh", "option -h"}},
        {{"--ex"}, {"ambiguous --ex: export exit"}},
        {{"--e=HOUSE"}, {"ambiguous --e=HOUSE: export exit"}},
        {{"--export"}, {"missing --export"}},
        {{"--exp"}, {"missing --export"}},
        {{"-c", "-o"}, {"option -c", "missing -o"}},
        {{"--exit=now"}, {"unwanted --exit in --exit=now"}},
        {{"--che=now"}, {"unwanted --check in --che=now"}},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (std::string_view argument : c.arguments) trace += "[" + std::string(argument) + "]";
        SCOPED_TRACE(trace);
        EXPECT_EQ(scan(c.arguments), c.scanned);
    }
}

TEST(OptionScanner, OperandsStayInTheirPlaceWhenPosixlyCorrectIsSet) {
    // POSIXLY_CORRECT would otherwise end the options at the first operand.
    ASSERT_EQ(setenv("POSIXLY_CORRECT", "1", 1), 0);
    const Lines scanned = scan({"loans", "--check", "--exp", "HOUSE"});
    unsetenv("POSIXLY_CORRECT");
    EXPECT_EQ(scanned, (Lines{"operand loans", "option --check", "option --export=HOUSE"}));
}

TEST(OptionScanner, StartsAfreshWhateverTheLastReadingOfOptionsLeft) {
    // Another reading stopped in the middle of the bundle "-ab", as a caller of getopt may.
    std::string program = "other", bundle = "-ab";
    char* argv[] = {program.data(), bundle.data(), nullptr};
    opterr = 0;
    optind = 0;
    ASSERT_EQ(getopt(2, argv, "ab"), 'a');

    EXPECT_EQ(scan({"--check"}), (Lines{"option --check"}));
    // A scan that ended on a mistake leaves nothing behind either.
    EXPECT_EQ(scan({"-cx"}), (Lines{"option -c", "unknown -x in -cx"}));
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(scan({"-hc", "loans"}), (Lines{"option -h", "option -c", "operand loans"}));
        EXPECT_EQ(scan({"--", "-h"}), (Lines{"operand -h"}));
    }
}

}  // namespace
}  // namespace pennywardston
