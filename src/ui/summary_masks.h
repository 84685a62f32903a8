// The masks the loan summary shows the balance, the rate, the escrow and the minimum payment
// under. What names these figures outside the screens (the folder check, the CSV export, the
// HTML page) shows them the same way.
#pragma once

#include <string_view>

namespace pennywardston {

inline constexpr std::string_view kSummaryBalanceMask = "######.##";
inline constexpr std::string_view kSummaryRateMask = "###.###";
inline constexpr std::string_view kSummaryMoneyMask = "####.##";  // escrow, minimum payment

}  // namespace pennywardston
