#include "shell/option_scanner.h"

#include <getopt.h>

#include <algorithm>

namespace pennywardston {
namespace {

// getopt_long returns the short form's character for a short option; a long option returns
// this plus its index, so that no long option is taken for a character.
constexpr int kLongCode = 256;

// What getopt_long returns for an operand when its short options begin with '-'.
constexpr int kOperandCode = 1;

// The option of the table named by getopt's code (a short character or kLongCode + index).
std::size_t optionOfCode(std::span<const OptionSpec> options, int code) {
    if (code >= kLongCode) return static_cast<std::size_t>(code - kLongCode);
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionSpec& spec) { return spec.shortName == code; });
    return static_cast<std::size_t>(found - options.begin());
}

std::string nameOf(std::span<const OptionSpec> options, int code) {
    const OptionSpec& spec = options[optionOfCode(options, code)];
    if (code < kLongCode) return std::string{'-', spec.shortName};
    return "--" + std::string(spec.longName);
}

// The long options whose names begin with what `argument` ("--ex" or "--ex=1") names.
std::vector<std::size_t> longNamesBeginningWith(std::span<const OptionSpec> options, std::string_view argument) {
    std::string_view name = argument.substr(2);
    name = name.substr(0, name.find('='));
    std::vector<std::size_t> matches;
    if (name.empty()) return matches;  // "--=1" names nothing, although every name begins with ""
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].longName.starts_with(name)) matches.push_back(i);
    return matches;
}

}  // namespace

std::vector<ScannedArgument> scanOptions(std::span<const OptionSpec> options,
                                         std::span<const std::string_view> arguments) {
    // getopt_long takes argv as C strings it may write to, the program's name first.
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.emplace_back("pennywardston");
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(texts.size());

    // '-' first: operands come back in their place (as kOperandCode) rather than being moved to
    // the end, and POSIXLY_CORRECT in the environment cannot make the first one end the options.
    // ':' next: an option missing its value is told apart from an unknown one.
    std::string shortOptions = "-:";
    std::vector<std::string> longNames(options.size());
    std::vector<option> longOptions;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionSpec& spec = options[i];
        const bool takesValue = !spec.valueName.empty();
        if (spec.shortName != '\0') {
            shortOptions += spec.shortName;
            if (takesValue) shortOptions += ':';
        }
        longNames[i] = spec.longName;  // NUL-terminated, as getopt_long reads it
        longOptions.push_back(
            {longNames[i].c_str(), takesValue ? required_argument : no_argument, nullptr, kLongCode + static_cast<int>(i)});
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    std::vector<ScannedArgument> scanned;
    opterr = 0;  // getopt_long must not print: the caller names what is wrong, in its own words
    optind = 0;  // 0, not 1: glibc then starts afresh, forgetting a bundle the last scan left half-read
    for (;;) {
        // The argument being read: optind stays on a bundle until its last character is read,
        // and the first call moves it from 0 to 1.
        const int at = std::max(optind, 1);
        const int code = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (code == -1) break;
        ScannedArgument argument;
        argument.argument = at < argc ? arguments[static_cast<std::size_t>(at - 1)] : std::string_view();
        if (code == kOperandCode) {
            argument.kind = ScannedKind::Operand;
            argument.text = optarg;
        } else if (code == ':') {
            argument.kind = ScannedKind::MissingValue;
            argument.option = optionOfCode(options, optopt);
            argument.named = nameOf(options, optopt);
        } else if (code == '?' && optopt >= kLongCode) {
            argument.kind = ScannedKind::UnwantedValue;
            argument.option = optionOfCode(options, optopt);
            argument.named = nameOf(options, optopt);
        } else if (code == '?' && optopt == 0) {
            // A long option that is no option of the table, or the prefix of more than one.
            argument.text = argument.argument;
            argument.candidates = longNamesBeginningWith(options, argument.text);
            argument.kind = argument.candidates.size() > 1 ? ScannedKind::Ambiguous : ScannedKind::Unknown;
            if (argument.kind == ScannedKind::Unknown) argument.candidates.clear();
        } else if (code == '?') {
            argument.kind = ScannedKind::Unknown;
            argument.text = std::string{'-', static_cast<char>(optopt)};
        } else {
            argument.kind = ScannedKind::Option;
            argument.option = optionOfCode(options, code);
            argument.named = nameOf(options, code);
            if (optarg != nullptr) argument.value = optarg;
        }
        scanned.push_back(std::move(argument));
    }
    // What follows "--" is left for us at optind, in order.
    for (int i = optind; i < argc; ++i) {
        ScannedArgument operand;
        operand.kind = ScannedKind::Operand;
        operand.text = arguments[static_cast<std::size_t>(i - 1)];
        operand.argument = operand.text;
        scanned.push_back(std::move(operand));
    }
    return scanned;
}

}  // namespace pennywardston
