#include "shell/loan_export.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "base/standard_error.h"
#include "loan/loan_check.h"
#include "loan/loan_directory.h"
#include "loan/month_table.h"
#include "reports/future_schedule.h"
#include "reports/report_csv.h"
#include "shell/list_dir_reader.h"

namespace pennywardston {

namespace {

TaskResult refused(const std::string& why) {
    TaskResult result;
    result.exitStatus = 1;
    result.standardError = standardErrorLine(why);
    return result;
}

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

// The CSV of a whole loan file's records; FigureNotMoney when a figure of it is not money.
TaskResult exportRecords(const LoanCheck& check, const std::string& fileName, ExportedReport report) {
    TaskResult result;
    const int stateRecord = check.stateRecord();
    const LoanRecord& header = check.records.at(static_cast<std::size_t>(kHeaderRecord));
    if (report == ExportedReport::Payments) {
        result.standardOutput = paymentsCsv(check.records, stateRecord, header);
        return result;
    }
    // Counted from the last payment, or from the origination for a loan without payments.
    const ScheduleStart start = scheduleStart(check.records, stateRecord, header);
    if (!scheduleEnds(start))
        return refused(fileName + ": the minimum payment is too low for a schedule (it never pays the loan off)");
    result.standardOutput = scheduleCsv(start, MonthTable());
    return result;
}

}  // namespace

TaskResult exportLoan(const Folder& folder, std::string_view name, ExportedReport report) {
    std::vector<LoanEntry> loans;
    try {
        loans = loansInFolder(folder);
    } catch (const std::exception& failure) {
        return refused(failure.what());
    }
    const std::vector<LoanEntry> named = loansNamed(loans, name);
    if (named.empty()) return refused(std::string(name) + ": no such loan in " + folder.path().string());
    if (named.size() > 1)
        return refused(std::string(name) + ": two loans have this name (" + named[0].fileName() + " and " +
                       named[1].fileName() + "); give the file name");

    const std::string fileName = named.front().fileName();
    const LoanCheck check = checkLoanFile(folder, fileName);
    if (!check.whole()) return refused(fileName + ": " + check.finding);

    try {
        return exportRecords(check, fileName, report);
    } catch (const FigureNotMoney& damage) {
        return refused(fileName + ": " + damage.what());
    }
}

}  // namespace pennywardston
