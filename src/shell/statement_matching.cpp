/*
 * Pairs statement rows with recorded payments in two passes over the same result, exact dates
 * first and then nearest dates, each pass skipping payments already taken.
 */
#include "shell/statement_matching.h"

#include <cstdlib>

namespace pennywardston {

StatementMatch matchStatement(const std::vector<CalendarDate>& rowDates, const std::vector<CalendarDate>& paymentDates) {
    StatementMatch match;
    match.paymentOfRow.resize(rowDates.size());
    match.paymentMatched.resize(paymentDates.size(), false);
    auto take = [&](std::size_t row, std::size_t payment) {
        match.paymentOfRow[row] = payment;
        match.paymentMatched[payment] = true;
    };
    for (std::size_t row = 0; row < rowDates.size(); ++row) {
        for (std::size_t payment = 0; payment < paymentDates.size(); ++payment) {
            if (!match.paymentMatched[payment] && paymentDates[payment] == rowDates[row]) {
                take(row, payment);
                break;
            }
        }
    }
    // This waits until all exact matches are made: with a payment on the 3rd and rows of the 1st
    // and 3rd, the earlier row would otherwise take it.
    for (std::size_t row = 0; row < rowDates.size(); ++row) {
        if (match.paymentOfRow[row]) continue;
        std::optional<std::size_t> nearest;
        // Starting one past the window admits a distance of 7 and rejects 8.
        int nearestDistance = kMatchWindowDays + 1;
        for (std::size_t payment = 0; payment < paymentDates.size(); ++payment) {
            if (match.paymentMatched[payment]) continue;
            const int distance = std::abs(dayNumber(paymentDates[payment]) - dayNumber(rowDates[row]));
            // Strictly less, so a tie keeps the lower index, the earlier payment when they are in
            // date order.
            if (distance < nearestDistance) {
                nearest = payment;
                nearestDistance = distance;
            }
        }
        if (nearest) take(row, *nearest);
    }
    return match;
}

}  // namespace pennywardston
