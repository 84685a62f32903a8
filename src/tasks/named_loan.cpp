#include "tasks/named_loan.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "loan/loan_listing.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

// Letters compared without regard to case: the program makes its loans in capitals, and
// "--export house" on the command line means HOUSE.MLY.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return upper(x) == upper(y); });
}

// The listed loans that `name` names: by file name when it holds a dot, else by loan name; in
// any case, unless some are named in exactly its case (a house.MLY made outside the program
// beside HOUSE.MLY stays reachable by its own name).
std::vector<LoanEntry> loansNamed(const std::vector<LoanEntry>& loans, std::string_view name) {
    const bool fileName = name.find('.') != std::string_view::npos;
    std::vector<LoanEntry> named;
    std::vector<LoanEntry> exactly;
    for (const LoanEntry& loan : loans) {
        const std::string loanName = fileName ? loan.fileName() : loan.trimmedName();
        if (sameIgnoringCase(loanName, name)) named.push_back(loan);
        if (loanName == name) exactly.push_back(loan);
    }
    return exactly.empty() ? named : exactly;
}

NamedLoan refused(std::string why) { return NamedLoan{std::nullopt, std::move(why), false}; }

// `word` as a POSIX shell takes it back: as it is when it holds nothing the shell reads, else in
// single quotes.
std::string shellWord(std::string_view word) {
    const bool plain = !word.empty() && std::ranges::all_of(word, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("%+,-./:=@_").find(c) != std::string_view::npos;
    });
    if (plain) return std::string(word);
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Each loan as it is to be given: its name, or its file name where two loans share the name.
std::vector<std::string> namesToGive(const std::vector<LoanEntry>& loans) {
    std::vector<std::string> names;
    for (const LoanEntry& loan : loans) {
        const bool shared = std::ranges::count_if(loans, [&](const LoanEntry& other) {
                                return other.trimmedName() == loan.trimmedName();
                            }) > 1;
        names.push_back(shared ? loan.fileName() : loan.trimmedName());
    }
    return names;
}

// When `name` opens as a folder from where the program was started, why it is no loan: the loans
// that folder holds, and the command again with the first of them.
std::optional<std::string> folderInPlaceOfName(std::string_view name, const TaskWords& words) {
    if (name.empty() || words.option.empty()) return std::nullopt;
    std::optional<Folder> given;
    try {
        given.emplace(Folder::open(std::string(name)));
    } catch (const SystemError&) {
        return std::nullopt;
    }
    std::string why = std::string(name) + " is a folder, not a loan";
    std::vector<LoanEntry> loans;
    try {
        loans = loansInFolder(*given);
    } catch (const std::exception& failure) {
        return why + " (" + failure.what() + ")";
    }
    if (loans.empty()) return why + "; it holds no loans";
    const std::vector<std::string> names = namesToGive(loans);
    why += "; it holds ";
    for (std::size_t k = 0; k < names.size(); ++k) why += (k > 0 ? ", " : "") + names[k];
    // NAME is the option's own value, whatever it begins with; FILE and FOLDER that begin with a
    // dash (but "-", standard input) come after "--". The other options as given come after the
    // word after NAME, or before "--" where there is one.
    std::vector<std::string_view> operands;
    if (!words.file.empty()) operands.push_back(words.file);
    operands.push_back(name);
    std::string options;
    for (const std::string& word : words.options) options += " " + shellWord(word);
    std::string command = "pennywardston " + std::string(words.option) + " " + shellWord(names.front());
    if (std::ranges::any_of(operands, [](std::string_view word) { return word.size() > 1 && word.front() == '-'; })) {
        command += options + " --";
        for (std::string_view word : operands) command += " " + shellWord(word);
    } else {
        if (!words.file.empty()) command += " " + shellWord(words.file);
        command += options + " " + shellWord(name);
    }
    return why + " (give one: " + command + ")";
}

}  // namespace

NamedLoan findNamedLoan(const Folder& folder, std::string_view name, const TaskWords& words) {
    std::vector<LoanEntry> loans;
    try {
        loans = loansInFolder(folder);
    } catch (const std::exception& failure) {
        return refused(failure.what());
    }
    const std::vector<LoanEntry> named = loansNamed(loans, name);
    if (named.empty()) {
        if (std::optional<std::string> why = folderInPlaceOfName(name, words))
            return NamedLoan{std::nullopt, std::move(*why), true, kNameIsAFolder};
        NamedLoan none = refused(std::string(name) + ": no such loan in " + folder.path().string());
        none.noneOfTheName = true;
        return none;
    }
    if (named.size() > 1)
        return refused(std::string(name) + ": two loans have this name (" + named[0].fileName() + " and " +
                       named[1].fileName() + "); give the file name");
    return NamedLoan{named.front(), {}, false};
}

}  // namespace pennywardston
