// The folder the program works in when the command line names none, and NO_COLOR: the values of
// the variables as getenv gives them, unset (nullptr) included.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "shell/program_environment.h"

namespace pennywardston {
namespace {

using Source = FolderChoice::Source;

struct FolderCase {
    const char* what;
    // An empty string is not the same as std::nullopt: it still settles the choice, while
    // std::nullopt leaves it to the variable.
    std::optional<std::string> argument;
    const char* variable;
    FolderChoice chosen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FolderCase's namespace; a
// failing case is then shown by its description, not as raw bytes.
void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.what; }

class ChosenFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ChosenFolder, ArgumentThenVariableThenCurrentFolder) {
    // The source is compared along with the folder: "" is expected from CurrentFolder when nothing
    // is named and from CommandLine for an empty argument, and the folder alone could not tell
    // them apart.
    EXPECT_EQ(chooseFolder(GetParam().argument, GetParam().variable), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChosenFolder,
    ::testing::Values(
        FolderCase{"neither", std::nullopt, nullptr, {"", Source::CurrentFolder}},
        FolderCase{"an empty variable", std::nullopt, "", {"", Source::CurrentFolder}},
        FolderCase{"the variable", std::nullopt, "/home/ann/loans", {"/home/ann/loans", Source::Environment}},
        FolderCase{"a relative variable", std::nullopt, "loans", {"loans", Source::Environment}},
        FolderCase{"a blank is a name", std::nullopt, " ", {" ", Source::Environment}},
        FolderCase{"the argument wins", "../car", "/home/ann/loans", {"../car", Source::CommandLine}},
        FolderCase{"the argument alone", "../car", nullptr, {"../car", Source::CommandLine}},
        // "pennywardston ''" works in the current folder as it always has, whatever the variable.
        FolderCase{"an empty argument wins", "", "/home/ann/loans", {"", Source::CommandLine}}));

TEST(FolderRefusal, TheVariablesFolderNamesTheVariable) {
    const SystemError missing("cannot work in /srv/lons", ENOENT);
    // The variable's name goes between the error's own words and the system's text for ENOENT; the
    // same error with a CommandLine source goes without it.
    EXPECT_EQ(folderRefusal({"/srv/lons", Source::Environment}, missing),
              "cannot work in /srv/lons (named by PENNYWARDSTON_FOLDER): No such file or directory");
    EXPECT_EQ(folderRefusal({"/srv/lons", Source::CommandLine}, missing),
              "cannot work in /srv/lons: No such file or directory");
    const SystemError here("cannot work in the current folder", EACCES);
    // A default choice, with no folder named, gets no mention of the variable either.
    EXPECT_EQ(folderRefusal({}, here), "cannot work in the current folder: Permission denied");
}

// The value is not read as yes or no: "0" turns the colours off just as "1" does.
TEST(NoColour, AnyValueButTheEmptyOneTurnsTheColoursOff) {
    EXPECT_EQ(terminalColoursFor(nullptr), TerminalColours::AsDescribed);
    EXPECT_EQ(terminalColoursFor(""), TerminalColours::AsDescribed);
    EXPECT_EQ(terminalColoursFor("1"), TerminalColours::None);
    EXPECT_EQ(terminalColoursFor("0"), TerminalColours::None);
    EXPECT_EQ(terminalColoursFor("yes"), TerminalColours::None);
}

}  // namespace
}  // namespace pennywardston
