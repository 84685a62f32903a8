// loan_folder_check FOLDER: is this folder of loans sound for the next start of the program?
//
// First, as the next start does, a change cut short is rolled back from its journal (printed as
// "ROLLED BACK NAME.MLY"). Then every NAME.MLY / NAME.DLY must be exactly 12,000 bytes, load as
// the loan loop loads it, and
// hold the month-day invariant (above 0 in records 1 to P, exactly 0 in P + 1 to 499). The
// loans the program would list at its next start (its own listing command and reader, run on a
// copy of the folder so the folder itself is left alone) must be exactly those loan files:
// no temporary file of a half-done change may ever be taken for a loan.
//
// With --as REFERENCE, the folder must also hold what the program would load from REFERENCE:
// the same loan files, each with the same header and the same records up to the reference's
// state record (spare records beyond it may differ). A kill test asks this of the folder as it
// was before an operation and as it would be after, so a payment is there whole or not at all.
//
// Prints one line per loan ("LOAN NAME.MLY P=3 BALANCE=... ") and one per fault; exit status 0
// when the folder is sound, 1 when it is not, 2 on bad usage.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/failure.h"
#include "console/command_interpreter.h"
#include "loan/loan_file.h"
#include "loan/loan_journal.h"
#include "loan/loan_record.h"
#include "loan/loan_state.h"
#include "loan/loan_listing.h"

namespace fs = std::filesystem;
using namespace pennywardston;

namespace {

int faults = 0;

void fault(const std::string& text) {
    std::printf("FAULT %s\n", text.c_str());
    ++faults;
}

bool isLoanFileName(const std::string& name) {
    return name.size() > 4 && (name.ends_with(".MLY") || name.ends_with(".DLY"));
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::int16_t monthDayAt(const std::string& bytes, int record) {
    LoanRecord::Bytes raw{};
    const auto offset = static_cast<std::size_t>(record - 1) * LoanRecord::kSize;
    std::copy(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + raw.size()),
              raw.begin());
    return LoanRecord::decode(raw).monthDay;
}

void checkLoan(const fs::path& path) {
    const std::string name = path.filename().string();
    const Folder folder = Folder::open(path.parent_path());
    try {
        if (rollBackJournal(folder, name)) std::printf("ROLLED BACK %s\n", name.c_str());
    } catch (const Failure& failure) {
        fault(name + ": its journal cannot be rolled back: " + failure.what());
    }
    const std::string bytes = readAll(path);
    if (bytes.size() != static_cast<std::size_t>(kLoanFileSize)) {
        fault(name + " is " + std::to_string(bytes.size()) + " bytes long");
        return;
    }
    int payments = 0;
    while (payments < kLastPaymentRecord && monthDayAt(bytes, payments + 1) > 0) ++payments;
    for (int r = payments + 1; r <= kLastPaymentRecord; ++r)
        if (monthDayAt(bytes, r) != 0) {
            fault(name + ": record " + std::to_string(r) + " has month-day " + std::to_string(monthDayAt(bytes, r)) +
                  " after the state record " + std::to_string(payments + 1));
            return;
        }
    try {
        LoanFile file = LoanFile::openForReading(folder, name);
        const LoanState state = LoanState::load(file);
        file.close();
        if (state.payments() != payments)
            fault(name + " loads with " + std::to_string(state.payments()) + " payments, the records hold " +
                  std::to_string(payments));
        std::printf("LOAN %s P=%d BALANCE=%.17g RATE=%.9g ESCROW=%.9g MINIMUM=%.9g\n", name.c_str(), state.payments(),
                    state.balance, static_cast<double>(state.rate), static_cast<double>(state.escrow),
                    static_cast<double>(state.minimumPayment));
    } catch (const Failure& failure) {
        fault(name + " does not load: " + failure.what());
    }
}

// The loans the next start would list, read by the program's own listing command and reader
// from a copy of the folder's names (empty files do: the listing looks at names only, and a
// loan's size is checked above).
std::set<std::string> listedLoans(const fs::path& folder) {
    const fs::path copy = fs::temp_directory_path() / ("loan_folder_check." + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::create_directory(copy);
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) std::ofstream(copy / entry.path().filename()).put('x');
    std::set<std::string> names;
    try {
        CommandInterpreter commands(Folder::open(copy));
        commands.run("DIR > LIST.DIR");
        const LoanDirectory directory = readListing(readAll(copy / "LIST.DIR"));
        for (const LoanEntry& entry : directory.entries()) names.insert(entry.fileName());
    } catch (const Failure& failure) {
        fault(std::string("the listing cannot be read: ") + failure.what());
    }
    fs::remove_all(copy);
    return names;
}

std::set<std::string> loanFiles(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && isLoanFileName(name)) names.insert(name);
    }
    return names;
}

// `loaded` as the program reads it is `reference`: header, then records 1 to the state record.
bool loadsAs(const std::string& loaded, const std::string& reference) {
    constexpr auto kSize = static_cast<std::size_t>(LoanRecord::kSize);
    if (loaded.size() != static_cast<std::size_t>(kLoanFileSize) || reference.size() != loaded.size()) return false;
    const std::size_t header = static_cast<std::size_t>(kHeaderRecord - 1) * kSize;
    if (loaded.compare(header, kSize, reference, header, kSize) != 0) return false;
    for (std::size_t r = 0; r < static_cast<std::size_t>(kLastPaymentRecord); ++r) {
        if (loaded.compare(r * kSize, kSize, reference, r * kSize, kSize) != 0) return false;
        if (reference[r * kSize] == 0 && reference[r * kSize + 1] == 0) return true;
    }
    return false;
}

void compareWith(const fs::path& folder, const fs::path& reference) {
    const std::set<std::string> here = loanFiles(folder);
    const std::set<std::string> there = loanFiles(reference);
    if (here != there) {
        std::string text;
        for (const std::string& name : here) text += " " + name;
        text += " /";
        for (const std::string& name : there) text += " " + name;
        fault("the loans differ from " + reference.string() + ":" + text);
        return;
    }
    for (const std::string& name : here)
        if (!loadsAs(readAll(folder / name), readAll(reference / name)))
            fault(name + " does not load as it does in " + reference.string());
}

}  // namespace

int main(int argc, char** argv) {
    const bool withReference = argc == 4 && std::string(argv[2]) == "--as";
    if ((argc != 2 && !withReference) || !fs::is_directory(argv[1]) || (withReference && !fs::is_directory(argv[3]))) {
        std::fprintf(stderr, "usage: loan_folder_check FOLDER [--as REFERENCE-FOLDER]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::set<std::string> loans;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !isLoanFileName(name)) continue;
        loans.insert(name);
        checkLoan(entry.path());
    }
    const std::set<std::string> listed = listedLoans(folder);
    for (const std::string& name : listed)
        if (!loans.count(name)) fault(name + " would be taken for a loan at the next start");
    for (const std::string& name : loans)
        if (!listed.count(name)) fault(name + " would not be listed at the next start");
    if (withReference) compareWith(folder, argv[3]);
    std::printf("%s: %zu loans, %d faults\n", faults == 0 ? "SOUND" : "UNSOUND", loans.size(), faults);
    return faults == 0 ? 0 : 1;
}
