// The rollback journal of a loan file: where a change of several records keeps the records' old
// contents while it writes them in place, so that a change cut short by a kill or a failure is
// undone at the next open or start-up instead of being found half made.
//
// The journal of HOUSE.MLY is ".HOUSE.MLY.pw-journal" beside it: a hidden name that is not of
// the 8.3 shape, so it is never listed, never taken for a loan and never shown.
#pragma once

#include <filesystem>

namespace pennywardston {

std::filesystem::path journalPathOf(const std::filesystem::path& loanFile);

}  // namespace pennywardston
