// ProgramContext: what lives for the whole run. Built by start-up and handed by reference to the
// screens that need it; there are no globals, so a test builds a whole program on the virtual
// device in a temporary folder.
#pragma once

#include <filesystem>
#include <optional>

#include "console/console.h"
#include "loan/io_faults.h"
#include "loan/loan_directory.h"
#include "loan/loan_file.h"
#include "loan/month_table.h"

namespace pennywardston {

struct ProgramContext {
    explicit ProgramContext(Console& console) : console(console) {}

    Console& console;
    MonthTable months;
    LoanDirectory directory;
    // 1 while a loan may be open (selected, or being created): tells the error recovery to
    // close it. 1 select, 2 new loan, 3 calculator, 4 quit.
    int mainMenuChoice = 0;
    // The loan being worked on, from selection to Esc on the loan menu.
    std::optional<LoanFile> openLoan;
    // Index of the selected loan in the directory.
    int selectedLoan = 0;
    // A test's schedule of loan-file failures; null in the program.
    IoFaults* faults = nullptr;

    // The loan's file in the working directory.
    std::filesystem::path loanPath(const LoanEntry& entry) const {
        return console.workingDirectory() / entry.fileName();
    }
};

}  // namespace pennywardston
