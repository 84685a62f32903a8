// The loan a task of the command line is given by name (--export, --schedule, --html, --import,
// --reconcile): NAME as the loan list shows it (HOUSE) or its file name (HOUSE.MLY), in any case
// (house is HOUSE.MLY, unless a loan is named in exactly that case); a name that two loans share
// (HOUSE.MLY and HOUSE.DLY) must be given as a file name. Looks only at the folder's listing, as
// the loan list would show it; writes nothing.
//
// A NAME that is no loan of the folder but a folder itself (a path from where the program was
// started: "pennywardston --export ~/loans", the loan's name forgotten) is refused as the mistake
// of the command line it is, status 2, naming the loans that folder holds and the command to give
// with one of them (it is listed as --check lists it, never opened as a loan).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "loan/loan_directory.h"
#include "os/folder.h"

namespace pennywardston {

// How the task was typed, to give the command again with a loan's name: its option, the word
// after NAME (--import's and --reconcile's FILE as typed, --payoff's DATE), and every other option
// with its value (TaskRequest::optionsAgain). A task that gives no option (--year, whose word
// may be a folder of its own accord) has a folder as NAME refused as no such loan.
struct TaskWords {
    std::string_view option = {};                // "--export"
    std::string_view file = {};                  // empty: none
    std::span<const std::string> options = {};   // "--every", "14-days", "--dry-run"
};

inline constexpr int kNameRefused = 1;
inline constexpr int kNameIsAFolder = 2;

struct NamedLoan {
    std::optional<LoanEntry> loan;
    // Why there is none, for standard error: "BOAT: no such loan in /home/ann/loans", or
    // "/home/ann/loans is a folder, not a loan; it holds HOUSE, CAR (give one: pennywardston
    // --export HOUSE /home/ann/loans)".
    std::string refusal;
    // There is none because the listing names no loan of the name (not two of them, not a
    // listing that cannot be read); a folder given as NAME too.
    bool noneOfTheName = false;
    int refusalStatus = kNameRefused;  // kNameIsAFolder for a folder given as NAME
};

NamedLoan findNamedLoan(const Folder& folder, std::string_view name, const TaskWords& words = {});

}  // namespace pennywardston
