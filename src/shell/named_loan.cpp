/*
 * Resolves the text a user gives for a loan to exactly one listed loan, or to a reason for
 * refusing.
 */
#include "shell/named_loan.h"

#include <exception>
#include <vector>

#include "shell/list_dir_reader.h"

namespace pennywardston {

namespace {

// The listed loans that `name` names: by file name when it holds a dot, else by loan name.
std::vector<LoanEntry> loansNamed(const std::vector<LoanEntry>& loans, std::string_view name) {
    // A dot anywhere means a file name, so a loan whose own name holds a dot is found only by its
    // file name. The match is exact, including case.
    const bool fileName = name.find('.') != std::string_view::npos;
    std::vector<LoanEntry> named;
    for (const LoanEntry& loan : loans)
        if ((fileName ? loan.fileName() : loan.trimmedName()) == name) named.push_back(loan);
    return named;
}

NamedLoan refused(std::string why) { return NamedLoan{std::nullopt, std::move(why)}; }

}  // namespace

NamedLoan findNamedLoan(const Folder& folder, std::string_view name) {
    std::vector<LoanEntry> loans;
    // A folder that cannot be listed becomes a refusal too, so callers need only test the result.
    try {
        loans = loansInFolder(folder);
    } catch (const std::exception& failure) {
        return refused(failure.what());
    }
    const std::vector<LoanEntry> named = loansNamed(loans, name);
    if (named.empty()) return refused(std::string(name) + ": no such loan in " + folder.path().string());
    // Loan names may repeat; choosing one silently could act on the wrong loan.
    if (named.size() > 1)
        return refused(std::string(name) + ": two loans have this name (" + named[0].fileName() + " and " +
                       named[1].fileName() + "); give the file name");
    return NamedLoan{named.front(), {}};
}

}  // namespace pennywardston
