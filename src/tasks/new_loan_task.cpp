#include "tasks/new_loan_task.h"

#include <cstddef>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "base/plain_figure.h"
#include "base/standard_error.h"
#include "base/written_date.h"
#include "loan/loan_directory.h"
#include "loan/loan_listing.h"
#include "newloan/new_loan_rules.h"
#include "newloan/typed_new_loan.h"
#include "os/folder_lock.h"
#include "tasks/loan_lookup.h"

namespace pennywardston {

namespace {

// Each text's option and what it must be, in the form's order.
struct TextOption {
    NewLoanText text;
    const char* option;
    const char* what;
};

constexpr TextOption kTextOptions[] = {
    {NewLoanText::Name, "--new", "a loan name"},
    {NewLoanText::Balance, "--balance", "an opening balance"},
    {NewLoanText::Rate, "--rate", "a rate"},
    {NewLoanText::Escrow, "--escrow", "an escrow payment"},
    {NewLoanText::MinimumPayment, "--payment", "a minimum payment"},
    {NewLoanText::Date, "--date", "a date"},
};

const std::string& typedText(const TaskRequest& request, NewLoanText text) {
    const NewLoanFields& fields = request.newLoan;
    switch (text) {
        case NewLoanText::Name: return request.loanName;
        case NewLoanText::Balance: return fields.balance;
        case NewLoanText::Rate: return fields.rate;
        case NewLoanText::Escrow: return fields.escrow;
        case NewLoanText::MinimumPayment: return fields.payment;
        case NewLoanText::Date: break;
    }
    return fields.date;
}

// "--rate '12.5x' is not a rate (only digits and a point)", status 2: the command line is wrong.
TaskResult refusedText(const TaskRequest& request, const TypedNewLoanReading& reading) {
    std::string line;
    for (const TextOption& option : kTextOptions) {
        if (option.text != reading.refused) continue;
        line = std::string(option.option) + " '" + typedText(request, option.text) + "' is not " + option.what + " (" +
               reading.rule + ")";
    }
    TaskResult refused = refusedTask(line);
    refused.exitStatus = 2;
    return refused;
}

// The figures as the form shows them accepted, for a line of text.
constexpr std::string_view kBalanceFigure = "######.##";
constexpr std::string_view kRateFigure = "##.###";
constexpr std::string_view kMoneyFigure = "#####.##";

std::string madeLine(const LoanEntry& loan, const NewLoanValues& values) {
    return loan.fileName() + ": made (" + (values.kind == LoanKind::Daily ? "daily" : "monthly") + "; balance " +
           plainFigure(kBalanceFigure, values.balance) + ", rate " + plainFigure(kRateFigure, values.rate) + ", escrow " +
           plainFigure(kMoneyFigure, values.escrow) + ", payment " + plainFigure(kMoneyFigure, values.minimumPayment) +
           ", from " + isoDate(values.origination) + ")\n";
}

// The loan of the folder that has the name.
std::string loanNamed(const LoanDirectory& directory, const std::string& name) {
    for (const LoanEntry& loan : directory.entries())
        if (loan.trimmedName() == name) return loan.fileName();
    return name;
}

TaskResult makeUnderLock(const Folder& folder, const NewLoanValues& values) {
    std::optional<FolderLock> lock;
    try {
        lock.emplace(FolderLock::take(folder));
    } catch (const FolderBusy& busy) {
        return refusedTask(folderBusyMessage(busy));
    }
    // The loans as the loan list would show them at the program's start.
    LoanDirectory directory;
    for (LoanEntry& loan : loansInFolder(folder)) directory.append(std::move(loan));
    const LoanEntry made{values.name, values.kind};
    switch (createNewLoan(folder, directory, values)) {
        case NewLoanRefusal::None: break;
        case NewLoanRefusal::TwentyLoans:
            return refusedTask(made.fileName() + ": not made: " + folder.path().string() + " holds " +
                               std::to_string(directory.count()) + " loans, and the program handles twenty at most");
        case NewLoanRefusal::NameUsed:
            return refusedTask(made.fileName() + ": not made: the name " + values.name + " is already used (" +
                               loanNamed(directory, values.name) + ")");
    }
    TaskResult result;
    result.standardOutput = madeLine(made, values);
    result.changedFolder = true;
    return result;
}

}  // namespace

TaskResult makeNewLoan(const Folder& folder, const TaskRequest& request) {
    const NewLoanFields& fields = request.newLoan;
    const TypedNewLoanReading reading = readTypedNewLoan(
        {request.loanName, fields.daily, fields.balance, fields.rate, fields.escrow, fields.payment, fields.date});
    if (!reading.values) return refusedText(request, reading);
    try {
        return makeUnderLock(folder, *reading.values);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        // A listing that cannot be read, a lock that cannot be taken, a creation that fails: each
        // names what and why, and creation leaves nothing half made.
        return refusedTask(failure.what());
    }
}

}  // namespace pennywardston
