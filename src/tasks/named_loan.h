// The loan a task of the command line is given by name (--export, --schedule, --import,
// --reconcile): NAME as the loan list shows it (HOUSE) or its file name (HOUSE.MLY), in any case
// (house is HOUSE.MLY, unless a loan is named in exactly that case); a name that two loans share
// (HOUSE.MLY and HOUSE.DLY) must be given as a file name. Looks only at the folder's listing, as
// the loan list would show it; writes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "loan/loan_directory.h"
#include "os/folder.h"

namespace pennywardston {

struct NamedLoan {
    std::optional<LoanEntry> loan;
    // Why there is none, for standard error: "BOAT: no such loan in /home/ann/loans".
    std::string refusal;
    // There is none because the listing names no loan of the name (not two of them, not a
    // listing that cannot be read).
    bool noneOfTheName = false;
};

NamedLoan findNamedLoan(const Folder& folder, std::string_view name);

}  // namespace pennywardston
