#include "tasks/named_loan.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "loan/loan_listing.h"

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

}  // namespace

NamedLoan findNamedLoan(const Folder& folder, std::string_view name) {
    std::vector<LoanEntry> loans;
    try {
        loans = loansInFolder(folder);
    } catch (const std::exception& failure) {
        return refused(failure.what());
    }
    const std::vector<LoanEntry> named = loansNamed(loans, name);
    if (named.empty()) {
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
