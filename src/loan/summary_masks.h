// The masks the loan summary shows the balance and the rate under. What names these figures
// outside the screens (the folder check, the CSV export) shows them the same way.
#pragma once

#include <string_view>

namespace pennywardston {

inline constexpr std::string_view kSummaryBalanceMask = "######.##";
inline constexpr std::string_view kSummaryRateMask = "###.###";

}  // namespace pennywardston
