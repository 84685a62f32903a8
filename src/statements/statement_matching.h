// Which recorded payment each row of a lender's statement is about: the payment of the row's
// date, or else the nearest payment within kMatchWindowDays that no row has taken (the lender
// may post a payment a few days before or after the day it was recorded). A payment is matched
// with one row at most, and only where the task's rules let the two be paired (the import pairs
// only a row and a payment of the same amount).
//
// Rows take the payments of their own dates first. Where one date has several rows and several
// payments (two payments on one day), they are paired by their figures: as many pairs as can be,
// and of those pairings the one with the fewest differences; of pairings equally good, the one
// that keeps their order. Only then do the rows left look for the nearest payment, in date
// order; of two payments equally near, the earlier. Pure.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "base/calendar.h"

namespace pennywardston {

inline constexpr int kMatchWindowDays = 7;

struct StatementMatch {
    // For each row, the index of its payment in the payments given; none when it has none.
    std::vector<std::optional<std::size_t>> paymentOfRow;
    // For each payment, whether a row took it.
    std::vector<bool> paymentMatched;
};

struct PairingRules {
    // Whether row `row` may be paired with payment `payment` at all; none: any row with any.
    std::function<bool(std::size_t row, std::size_t payment)> mayPair;
    // How many of their figures differ; none: no figure is compared.
    std::function<int(std::size_t row, std::size_t payment)> differences;
};

StatementMatch matchStatement(const std::vector<CalendarDate>& rowDates, const std::vector<CalendarDate>& paymentDates,
                              const PairingRules& rules = {});

}  // namespace pennywardston
