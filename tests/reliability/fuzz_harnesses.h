// The bodies of the fuzz harnesses, shared by the libFuzzer mains (fuzz/) and the corpus replay
// test, so a corpus file means the same run under both. Each takes arbitrary bytes; a crash, a
// sanitizer report, or a HarnessFault (a broken promise about the files) is a found bug.
//   listDir:   the LIST.DIR reader on the bytes as a listing.
//   loanView:  the bytes as a 12,000-byte loan file (shorter input padded with zero bytes; a
//              13th thousand's first byte odd makes it a daily loan), opened through the whole
//              program and shown on every read-only screen: summary, status, the three reports,
//              then read by the refinance and shown in its grid in both modes, both printed;
//              then exported as CSV and as the HTML page, at the minimum payment and at 1000.00.
//   keystrokes: the bytes as keys typed into the whole program over a folder of seed loans.
//   statement: the bytes as a lender's CSV file, imported into each seed loan (a dry run, then
//              for real) and held against it by the reconciliation: a refused import leaves the
//              folder as it was, a dry run shows exactly the rows the import then writes, and a
//              loan after an import is whole and agrees with its own export.
// Every whole-program run must also leave row 25 blank on every screen it presents.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "loan/loan_record.h"
#include "reliability/program_run.h"
#include "loan/loan_listing.h"
#include "tasks/loan_export.h"
#include "tasks/loan_html.h"
#include "tasks/loan_import.h"
#include "tasks/loan_reconcile.h"
#include "shell/program.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/memory_printer.h"
#include "support/virtual_device.h"

namespace pennywardston::fuzzing {

struct HarnessFault : std::logic_error {
    using std::logic_error::logic_error;
};

// What a run produced, for the replay test to check that a seed really went where it was meant.
struct RunFigures {
    int status = -1;  // -1: the script ran out before the program ended
    std::size_t keysTaken = 0;
    std::size_t printed = 0;
    std::string printout;
};

inline RunFigures runWhole(testing::ProgramRun& run) {
    RunFigures figures;
    try {
        figures.status = runProgram(run.console);
    } catch (const ScriptExhausted&) {
    }
    if (const auto& breach = run.device.firstScreenWritingRow25())
        throw HarnessFault("row 25 was written on this screen:\n" + breach->dump());
    figures.keysTaken = run.device.keysTaken();
    figures.printed = run.printer.output().size();
    figures.printout = run.printer.output();
    return figures;
}

inline void listDir(const std::uint8_t* data, std::size_t size) {
    std::string_view listing(reinterpret_cast<const char*>(data), size);
    try {
        LoanDirectory directory = readListing(listing);
        for (const LoanEntry& entry : directory.entries()) {
            std::string name = entry.fileName();
            if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos ||
                name.size() > 12)
                throw HarnessFault("listing yields an unsafe loan file name: " + name);
        }
    } catch (const Failure&) {
        // An empty or unreadable listing is the program's own failure, not a fault.
    }
}

inline RunFigures loanView(const std::uint8_t* data, std::size_t size) {
    const auto fileSize = static_cast<std::size_t>(kLoanFileSize);
    std::string bytes(reinterpret_cast<const char*>(data), std::min(size, fileSize));
    bytes.resize(fileSize, '\0');
    bool daily = size > fileSize && (data[fileSize] & 1) != 0;
    const std::string name = daily ? "LOAN.DLY" : "LOAN.MLY";

    testing::ProgramRun run;
    run.folder.writeFile(name, bytes);
    const LoanRecord last = testing::recordIn(bytes, 1);
    using testing::kDown, testing::kEnter, testing::kEsc, testing::kUp;
    // Title, SELECT A LOAN, the loan; CHECK LOAN STATUS and a key to leave it; then PRINT LOAN
    // INFORMATION three times, one report each (a year for the first: the first record's).
    std::string keys = "x" + kEnter + kEnter + kEnter + "k";
    keys += kUp + kEnter + kEnter + std::to_string(last.year < 0 ? -last.year : last.year) + kEnter + kEsc;
    keys += kUp + kEnter + kDown + kEnter + "k";
    keys += kUp + kEnter + kDown + kDown + kEnter + "k";
    // Back to the main menu; USE LOAN CALCULATOR, REFINANCE EXISTING LOAN, the loan, an increment
    // of 1; the grid in both modes, each printed; any other key leaves it. A loan the refinance
    // refuses returns to the main menu at once, where the keys left lead nowhere that writes.
    keys += kEsc + kDown + kDown + kEnter + kDown + kEnter + kEnter + "1" + kEnter + "PSP" + "k";
    keys += kEsc;
    testing::queueKeys(run.device, keys);
    RunFigures figures = runWhole(run);

    if (run.folder.readFile(name) != bytes) throw HarnessFault("a read-only view changed the loan file");

    // The tasks without a terminal on the same file: a CSV or a page given is never "%INF".
    const TaskResult answers[] = {
        exportLoan(run.folder.handle(), name, ExportedReport::Payments),
        exportLoan(run.folder.handle(), name, ExportedReport::Schedule),
        exportLoan(run.folder.handle(), name, ExportedReport::Schedule, 1000.0f),
        loanHtml(run.folder.handle(), name),
        loanHtml(run.folder.handle(), name, 1000.0f),
        exportLoan(run.folder.handle(), name, ExportedReport::Schedule, std::nullopt, PaymentFrequency::EveryFourteenDays),
        exportLoan(run.folder.handle(), name, ExportedReport::Schedule, 500.0f, PaymentFrequency::TwiceAMonth),
        loanHtml(run.folder.handle(), name, std::nullopt, PaymentFrequency::TwiceAMonth),
    };
    for (const TaskResult& answer : answers) {
        if (answer.exitStatus != 0) continue;
        for (const char* notMoney : {"%INF", "%-INF", "%NAN"})
            if (answer.standardOutput.find(notMoney) != std::string::npos)
                throw HarnessFault(std::string("a task gave a figure that is not money: ") + notMoney);
    }
    if (run.folder.readFile(name) != bytes) throw HarnessFault("a task changed the loan file");
    return figures;
}

// The seed loans the keystroke harness types into.
inline void seedKeystrokeFolder(const testing::TempFolder& folder) {
    using namespace testing;
    writeLoan(folder, "CAR.DLY", headerRecord(601, 2020, 400.0f),
              {paymentRecord(701, 2020, 12000.0, 7.5f, 0.0f, 400.0f), stateRecord(11673.5, 7.5f, 0.0f)});
    writeLoan(folder, "HOUSE.MLY", headerRecord(115, 2010, 800.0f),
              {paymentRecord(215, 2010, 100000.0, 6.0f, 200.0f, 800.0f),
               paymentRecord(315, 2010, 99900.0, 6.0f, 200.0f, 800.0f), stateRecord(99800.0, 6.0f, 200.0f),
               LoanRecord{0, 0, 99700.0, 6.0f, 200.0f, 800.0f}});
    writeLoanWithPayments(folder, "OLD.MLY", 12);
}

// Month-day above 0 in records 1 to P and exactly 0 in P + 1 to 499.
inline void checkLoanInvariant(const std::string& name, const std::string& bytes) {
    if (bytes.size() != static_cast<std::size_t>(kLoanFileSize))
        throw HarnessFault(name + " is " + std::to_string(bytes.size()) + " bytes long");
    auto monthDay = [&bytes](int record) { return testing::recordIn(bytes, record).monthDay; };
    int r = 1;
    while (r <= kLastPaymentRecord && monthDay(r) > 0) ++r;
    for (; r <= kLastPaymentRecord; ++r)
        if (monthDay(r) != 0) throw HarnessFault(name + ": record " + std::to_string(r) + " breaks the month-day invariant");
}

inline bool isLoanName(const std::string& name) {
    return name.size() > 4 && (name.ends_with(".MLY") || name.ends_with(".DLY"));
}

inline constexpr std::size_t kMaxScriptKeys = 4000;

inline RunFigures keystrokes(const std::uint8_t* data, std::size_t size) {
    testing::ProgramRun run;
    seedKeystrokeFolder(run.folder);
    const auto before = run.files();

    const std::string_view script(reinterpret_cast<const char*>(data), size);
    testing::queueKeys(run.device, testing::firstKeys(script, kMaxScriptKeys));
    RunFigures figures = runWhole(run);

    constexpr std::size_t kAmountOffset = 20;
    const std::size_t header = static_cast<std::size_t>(kHeaderRecord - 1) * LoanRecord::kSize;
    for (const auto& [name, bytes] : run.files()) {
        if (!isLoanName(name)) throw HarnessFault("stray file left in the folder: " + name);
        checkLoanInvariant(name, bytes);
        auto seed = before.find(name);
        if (seed == before.end()) continue;
        // The header changes only by a new minimum payment.
        if (bytes.compare(header, kAmountOffset, seed->second, header, kAmountOffset) != 0)
            throw HarnessFault(name + ": the header changed beyond its minimum payment");
    }
    return figures;
}

// The rows the import shows or the export writes, without the header and the export's opening
// row (a dry run's rows are the last ones of the export after the import).
inline std::vector<std::string> csvRows(const std::string& csv) {
    std::vector<std::string> rows;
    std::size_t start = csv.find('\n');
    while (start != std::string::npos && start + 1 < csv.size()) {
        const std::size_t end = csv.find('\n', start + 1);
        rows.push_back(csv.substr(start + 1, end - start - 1));
        start = end;
    }
    if (!rows.empty() && rows.front().starts_with("0,")) rows.erase(rows.begin());
    return rows;
}

inline std::map<std::string, std::string> filesOf(const testing::TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.names()) files[name] = folder.readFile(name);
    return files;
}

struct StatementFigures {
    int imported = 0;   // seed loans the statement was imported into
    int reconciled = 0; // of them, those it agreed with before the import (status 0)
};

inline StatementFigures statement(const std::uint8_t* data, std::size_t size) {
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    StatementFigures figures;
    testing::TempFolder folder;
    seedKeystrokeFolder(folder);
    for (const char* name : {"HOUSE.MLY", "CAR.DLY"}) {
        const auto before = filesOf(folder);
        const TaskResult reconciled = reconcileLoan(folder.handle(), name, "statement.csv", csv, {});
        if (reconciled.exitStatus < 0 || reconciled.exitStatus > 2)
            throw HarnessFault(std::string(name) + ": the reconciliation gave status " + std::to_string(reconciled.exitStatus));
        if (reconciled.exitStatus == 0) ++figures.reconciled;

        const TaskResult dry = importPayments(folder.handle(), name, "statement.csv", csv, {true, {}});
        if (filesOf(folder) != before) throw HarnessFault(std::string(name) + ": a dry run wrote");
        const TaskResult imported = importPayments(folder.handle(), name, "statement.csv", csv, {false, {}});
        if (imported.exitStatus != dry.exitStatus || imported.standardError != dry.standardError)
            throw HarnessFault(std::string(name) + ": the dry run said " + dry.standardError + " and the import " +
                               imported.standardError);
        const auto after = filesOf(folder);
        if (imported.exitStatus != 0) {
            if (after != before) throw HarnessFault(std::string(name) + ": a refused import changed the folder");
            continue;
        }
        ++figures.imported;
        for (const auto& [file, bytes] : after) {
            if (!isLoanName(file)) throw HarnessFault("stray file left by an import: " + file);
            checkLoanInvariant(file, bytes);
        }
        const TaskResult exported = exportLoan(folder.handle(), name, ExportedReport::Payments);
        if (exported.exitStatus != 0) throw HarnessFault(std::string(name) + ": no export after an import: " + exported.standardError);
        const std::vector<std::string> shown = csvRows(dry.standardOutput), written = csvRows(exported.standardOutput);
        if (shown.size() > written.size() || !std::equal(shown.rbegin(), shown.rend(), written.rbegin()))
            throw HarnessFault(std::string(name) + ": the dry run showed other rows than the import wrote");
        const TaskResult own = reconcileLoan(folder.handle(), name, "export.csv", exported.standardOutput, {});
        if (own.exitStatus != 0) throw HarnessFault(std::string(name) + ": after an import it differs from its export:\n" + own.standardOutput);
    }
    return figures;
}

}  // namespace pennywardston::fuzzing
