// Which recorded payment each row of a lender's statement is about: the payment of the row's
// date, or else the nearest payment within kMatchWindowDays that no row has taken (the lender
// may post a payment a few days before or after the day it was recorded). A payment is matched
// with one row at most. Rows take the payments of their own dates first, in the order of the
// file, and only then look for the nearest; of two payments equally near, the earlier. Pure.
#pragma once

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

StatementMatch matchStatement(const std::vector<CalendarDate>& rowDates, const std::vector<CalendarDate>& paymentDates);

}  // namespace pennywardston
