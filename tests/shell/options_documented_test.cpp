// The options the command line reads, and every place that lists them for a user: --help, the
// manual page's OPTIONS, and the bash and zsh completions. Each must list exactly the parser's
// own table (the same names, short forms and values), and name no option the parser lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace pennywardston {
namespace {

namespace fs = std::filesystem;

// Where the build says the sources are (tests/CMakeLists.txt): __FILE__ is no guide under
// -ffile-prefix-map (Debian's build), which makes it relative.
const fs::path kSources = PENNYWARDSTON_SOURCE_DIR;

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// How an option is listed for the user: "-h --help", "--export NAME", "--check".
std::string listed(const OptionSpec& spec) {
    std::string text;
    if (spec.shortName != '\0') text += std::string{'-', spec.shortName} + " ";
    text += "--" + std::string(spec.longName);
    if (!spec.valueName.empty()) text += " " + std::string(spec.valueName);
    return text;
}

std::set<std::string> parserOptions() {
    std::set<std::string> options;
    for (const OptionSpec& spec : commandLineOptions()) options.insert(listed(spec));
    return options;
}

std::set<std::string> parserLongNames() {
    std::set<std::string> names;
    for (const OptionSpec& spec : commandLineOptions()) names.insert("--" + std::string(spec.longName));
    return names;
}

// Every "--name" that `text` mentions.
std::set<std::string> longNamesIn(const std::string& text) {
    static const std::regex name(R"(--([a-z][a-z-]*))");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        names.insert("--" + (*it)[1].str());
    return names;
}

// The words of a shell array assignment in `script`: `local options=(--a -b)` gives {--a, -b};
// the list may run over several lines.
std::vector<std::string> shellArray(const std::string& script, const std::string& assignment) {
    for (std::size_t at = script.find(assignment + "=("); at != std::string::npos;
         at = script.find(assignment + "=(", at + 1)) {
        if (at != 0 && script[at - 1] != ' ' && script[at - 1] != '\n') continue;
        const std::size_t start = at + assignment.size() + 2;
        std::istringstream words(script.substr(start, script.find(')', start) - start));
        return {std::istream_iterator<std::string>(words), {}};
    }
    ADD_FAILURE() << "no " << assignment << " in the script";
    return {};
}

// `text` names every long option of the parser, and nothing else that looks like one but the
// abbreviations the parser takes ("--exp", which names --export alone).
void expectOnlyTheParsersLongOptions(const std::string& text, const std::string& where) {
    const std::set<std::string> mentioned = longNamesIn(text);
    for (const std::string& name : parserLongNames()) EXPECT_TRUE(mentioned.contains(name)) << where << ": " << name;
    for (const std::string& name : mentioned) {
        int named = 0;
        for (const std::string& option : parserLongNames()) named += option.starts_with(name) ? 1 : 0;
        EXPECT_TRUE(parserLongNames().contains(name) || named == 1) << where << " mentions " << name;
    }
}

std::set<std::string> asSet(const std::vector<std::string>& words) { return {words.begin(), words.end()}; }

// The parser's options that take the NAME of a loan of the folder (--new's NAME is of a loan yet
// to be made: nothing to complete), and those that take any value.
std::set<std::string> optionsTaking(bool onlyName) {
    std::set<std::string> options;
    for (const OptionSpec& spec : commandLineOptions())
        if (onlyName ? spec.valueName == "NAME" && spec.longName != "new" : !spec.valueName.empty())
            options.insert("--" + std::string(spec.longName));
    return options;
}

TEST(OptionsDocumented, HelpListsExactlyTheParsersOptions) {
    const std::vector<std::string_view> arguments = {"--help"};
    const std::string help = readCommandLine(arguments).standardOutput;
    // "  -h, --help         show ..." and "  --export NAME      write ..."
    static const std::regex row(R"(^  (?:-(\w), )?--([a-z-]+)(?: ([A-Z=/]+))?  +\S.*)");
    std::set<std::string> listedInHelp;
    for (const std::string& line : linesOf(help)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        std::string text;
        if (m[1].matched) text += "-" + m[1].str() + " ";
        text += "--" + m[2].str();
        if (m[3].matched) text += " " + m[3].str();
        listedInHelp.insert(text);
    }
    EXPECT_EQ(listedInHelp, parserOptions());
    expectOnlyTheParsersLongOptions(help, "--help");
}

TEST(OptionsDocumented, TheManualPagesOptionsAreExactlyTheParsersOptions) {
    const std::string page = contentsOf(kSources / "doc" / "pennywardston.1");
    // Each option is a tagged paragraph of OPTIONS: ".TP" and then its tag, such as
    // `.BI \-\-printer " COMMAND"` or `.BR \-h ", " \-\-help`.
    std::set<std::string> listedInPage;
    bool inOptions = false;
    const std::vector<std::string> lines = linesOf(page);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(".SH")) inOptions = lines[i] == ".SH OPTIONS";
        if (!inOptions || lines[i] != ".TP" || i + 1 == lines.size()) continue;
        std::string tag = std::regex_replace(lines[i + 1], std::regex(R"(\\-)"), "-");
        tag = std::regex_replace(tag, std::regex(R"([",])"), " ");
        std::istringstream words(tag);
        std::string shortForm, longForm, value;
        for (std::string word; words >> word;) {
            if (word.starts_with("--")) longForm = word;
            else if (word.size() == 2 && word[0] == '-') shortForm = word;
            else if (std::regex_match(word, std::regex("[A-Z=/]+"))) value = word;
        }
        ASSERT_FALSE(longForm.empty()) << "a paragraph of OPTIONS without a long option: " << lines[i + 1];
        listedInPage.insert((shortForm.empty() ? "" : shortForm + " ") + longForm + (value.empty() ? "" : " " + value));
    }
    EXPECT_EQ(listedInPage, parserOptions());

    expectOnlyTheParsersLongOptions(std::regex_replace(page, std::regex(R"(\\-)"), "-"), "the manual page");
}

TEST(OptionsDocumented, TheCompletionsOfferExactlyTheParsersOptions) {
    std::set<std::string> words;
    for (const OptionSpec& spec : commandLineOptions()) {
        words.insert("--" + std::string(spec.longName));
        if (spec.shortName != '\0') words.insert(std::string{'-', spec.shortName});
    }

    const std::string bash = contentsOf(kSources / "completion" / "pennywardston.bash");
    EXPECT_EQ(asSet(shellArray(bash, "local options")), words);
    EXPECT_EQ(asSet(shellArray(bash, "local long_options")), parserLongNames());
    EXPECT_EQ(asSet(shellArray(bash, "local name_options")), optionsTaking(true));
    std::set<std::string> bashValueOptions;
    for (const std::string& word : shellArray(bash, "local value_options")) {
        if (word == "\"${name_options[@]}\"") bashValueOptions.merge(optionsTaking(true));
        else bashValueOptions.insert(word);
    }
    EXPECT_EQ(bashValueOptions, optionsTaking(false));
    expectOnlyTheParsersLongOptions(bash, "the bash completion");

    const std::string zsh = contentsOf(kSources / "completion" / "_pennywardston");
    EXPECT_EQ(asSet(shellArray(zsh, "local -a long_options")), parserLongNames());
    EXPECT_EQ(asSet(shellArray(zsh, "local -a name_options")), optionsTaking(true));
    std::set<std::string> zshValueOptions;
    for (const std::string& word : shellArray(zsh, "local -a value_options")) {
        if (word == "$name_options") zshValueOptions.merge(optionsTaking(true));
        else zshValueOptions.insert(word);
    }
    EXPECT_EQ(zshValueOptions, optionsTaking(false));
    // Each option has its entry in the _arguments call, which zsh completes from: "{-h,--help}[",
    // "--printer=[", "--check["; the options that take a NAME have theirs made from name_options.
    for (const OptionSpec& spec : commandLineOptions()) {
        const std::string name = "--" + std::string(spec.longName);
        if (optionsTaking(true).contains(name)) continue;
        const std::string entry = spec.shortName != '\0' ? "{-" + std::string{spec.shortName} + "," + name + "}'["
                                                          : name + (spec.valueName.empty() ? "[" : "=[");
        EXPECT_NE(zsh.find(entry), std::string::npos) << entry;
    }
    expectOnlyTheParsersLongOptions(zsh, "the zsh completion");
}

}  // namespace
}  // namespace pennywardston
