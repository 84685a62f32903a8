#include "loan/loan_journal.h"

namespace pennywardston {

std::filesystem::path journalPathOf(const std::filesystem::path& loanFile) {
    return loanFile.parent_path() / ("." + loanFile.filename().string() + ".pw-journal");
}

}  // namespace pennywardston
