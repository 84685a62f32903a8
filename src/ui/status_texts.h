// How CHECK LOAN STATUS shows its figures (loan/status_figures.h): the masks of the totals and
// the early payoff terms, and what it says of the payoff. Every view of a loan that shows them
// (the status screen, the HTML page) takes them from here, so both say the same.
#pragma once

#include <string_view>

namespace pennywardston {

// The masks the status screen shows these figures under.
inline constexpr std::string_view kTotalsMask = "######.##";
inline constexpr std::string_view kTotalsPercentMask = "#####.#";
inline constexpr std::string_view kTermPaymentMask = "####.##";
inline constexpr std::string_view kTermExtraMask = "+####.##";

// What the status screen says of the payoff, and the page with it (no character to escape).
inline constexpr const char* kPayoffHeadingText = "Your payoff month (minimum payments)";
inline constexpr const char* kFarPayoffText = "is more than 2730 years away";
inline constexpr const char* kTooLowWarningText = "CHANGE YOUR MINIMUM PAYMENT - IT'S TOO LOW TO PAY YOUR INTEREST";

}  // namespace pennywardston
