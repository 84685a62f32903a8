#include "tasks/tax_year.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/standard_error.h"
#include "loan/loan_listing.h"
#include "os/system_error.h"
#include "reports/report_csv.h"
#include "reports/report_rows.h"
#include "reports/year_sums.h"
#include "tasks/loan_lookup.h"
#include "tasks/named_loan.h"

namespace pennywardston {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kHeader[] = "loan,payments,principal,interest,escrow,total\r\n";

// A loan as the loan list names it (HOUSE), or by its file name (HOUSE.MLY) where two loans of
// the folder share the name, so that every row says which loan it is.
std::string rowName(const LoanEntry& loan, const std::vector<LoanEntry>& folderLoans) {
    int sharing = 0;
    for (const LoanEntry& other : folderLoans) sharing += other.trimmedName() == loan.trimmedName() ? 1 : 0;
    return sharing > 1 ? loan.fileName() : loan.trimmedName();
}

std::string sumsRow(const std::string& name, const YearSums& sums) {
    return name + "," + std::to_string(sums.payments) + "," + sums.principal.shown() + "," +
           sums.interest.shown() + "," + sums.escrow.shown() + "," + sums.total.shown() + kLineEnd;
}

// The row of one loan found and checked; a refusal when it cannot be reported on.
TaskResult loanRow(const LoanLookup& lookup, const std::string& name, int year) {
    if (lookup.refusal) return *lookup.refusal;
    TaskResult result;
    try {
        result.standardOutput = sumsRow(name, yearSums(lookup.check.records, lookup.check.stateRecord(), year));
    } catch (const FigureNotMoney& damage) {
        return refusedTask(lookup.loan.fileName() + ": " + damage.what());
    }
    return result;
}

// The year's payments of one loan as rows of --export.
TaskResult listedPayments(const LoanLookup& lookup, int year) {
    if (lookup.refusal) return *lookup.refusal;
    const std::vector<LoanRecord>& records = lookup.check.records;
    TaskResult result;
    try {
        // Every payment shown, as the export shows them: a figure that cannot be money anywhere
        // in the loan refuses it, as it refuses the export.
        shownPayments(records, lookup.check.stateRecord(), records.at(static_cast<std::size_t>(kHeaderRecord)));
        result.standardOutput = paymentsCsvHeader();
        for (int k : paymentsInYear(records, lookup.check.stateRecord(), year))
            result.standardOutput += paymentsCsvRows(records, k, k);
    } catch (const FigureNotMoney& damage) {
        return refusedTask(lookup.loan.fileName() + ": " + damage.what());
    }
    return result;
}

// Every loan of `folder`, in listing order: a loan that cannot be reported on is a line on
// standard error and status 1, and the others' rows still come.
TaskResult folderRows(const Folder& folder, int year) {
    std::vector<LoanEntry> loans;
    try {
        loans = loansInFolder(folder);
    } catch (const std::exception& failure) {
        return refusedTask(failure.what());
    }
    TaskResult result;
    result.standardOutput = kHeader;
    for (const LoanEntry& loan : loans) {
        LoanLookup lookup = checkedLoan(folder, loan.fileName());
        lookup.loan = loan;
        const TaskResult row = loanRow(lookup, rowName(loan, loans), year);
        result.standardOutput += row.standardOutput;
        result.standardError += row.standardError;
        if (row.exitStatus != 0) result.exitStatus = 1;
    }
    return result;
}

// The folder the word names, opened from where the program was started (through the same file
// system as `folder`); none when nothing of the name is there or it is no folder. A folder that is
// there but cannot be worked in (no permission, a symlink loop) is that failure, named.
struct WordAsFolder {
    std::optional<Folder> folder;
    std::string cannotWorkIn;
};

WordAsFolder wordAsFolder(const Folder& folder, const std::string& word) {
    try {
        return {Folder::open(word, folder.files()), {}};
    } catch (const SystemError& failure) {
        const bool noFolder = failure.code() == SystemError::Code::NotFound || failure.code() == SystemError::Code::NotAFolder;
        return {std::nullopt, noFolder ? std::string() : std::string(failure.what())};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

TaskResult yearTotals(const Folder& folder, const TaskRequest& request) {
    if (request.loanName.empty()) return folderRows(folder, request.year);

    const NamedLoan named = findNamedLoan(folder, request.loanName);
    if (!named.loan && named.noneOfTheName && request.nameMayBeFolder) {
        const WordAsFolder other = wordAsFolder(folder, request.loanName);
        if (!other.cannotWorkIn.empty()) return refusedTask(other.cannotWorkIn);
        if (other.folder) {
            if (!request.listPayments) return folderRows(*other.folder, request.year);
            TaskResult refused;
            refused.exitStatus = 2;
            refused.standardError =
                standardErrorLine("--list lists the payments of one loan, and " + request.loanName + " is a folder");
            return refused;
        }
        return refusedTask(named.refusal + ", nor a folder");
    }
    if (!named.loan) return refusedTask(named.refusal);

    LoanLookup lookup = checkedLoan(folder, named.loan->fileName());
    lookup.loan = *named.loan;
    if (request.listPayments) return listedPayments(lookup, request.year);
    TaskResult result = loanRow(lookup, lookup.loan.trimmedName(), request.year);
    if (result.exitStatus == 0) result.standardOutput = kHeader + result.standardOutput;
    return result;
}

}  // namespace pennywardston
