/*
 * Pairs rows with payments in two passes that share one result. Rows and payments are first
 * grouped by day number and paired within each day; a day with several on either side becomes a
 * square cost matrix, solved as a whole. The rows still without a payment then scan the whole list
 * of payments for a near one. The second pass skips what the first has marked as taken, so the two
 * cannot change places.
 */
#include "statements/statement_matching.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>

namespace pennywardston {

namespace {

using Cost = std::int64_t;

// The assignment of least total cost in a square matrix of costs (the Hungarian method, with
// potentials): for each row, its column.
std::vector<std::size_t> leastCostAssignment(const std::vector<std::vector<Cost>>& cost) {
    // The matrix must be square, and its costs are read as they stand; with no rows the result is
    // empty.
    const std::size_t n = cost.size();
    // A quarter of the range, so that sums and differences of such values do not overflow.
    constexpr Cost kInfinite = std::numeric_limits<Cost>::max() / 4;
    // 1-based as the method is usually written: column 0 stands for "no column yet".
    std::vector<Cost> rowPotential(n + 1, 0), columnPotential(n + 1, 0);
    // rowOfColumn[j] is the row now holding column j, 0 while it is free; way[j] is the column
    // from which the search reached j.
    std::vector<std::size_t> rowOfColumn(n + 1, 0), way(n + 1, 0);
    for (std::size_t row = 1; row <= n; ++row) {
        rowOfColumn[0] = row;
        std::size_t column = 0;
        std::vector<Cost> least(n + 1, kInfinite);
        std::vector<bool> used(n + 1, false);
        // Searches outward from the new row, one column a turn, until it reaches a column that no
        // row holds.
        do {
            used[column] = true;
            const std::size_t current = rowOfColumn[column];
            Cost delta = kInfinite;
            std::size_t next = 0;
            for (std::size_t j = 1; j <= n; ++j) {
                if (used[j]) continue;
                const Cost reduced = cost[current - 1][j - 1] - rowPotential[current] - columnPotential[j];
                if (reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = column;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    next = j;
                }
            }
            // The shift brings the reduced cost of the column chosen next to zero and lets none
            // fall below zero, which is what keeps the final assignment the cheapest.
            for (std::size_t j = 0; j <= n; ++j) {
                if (used[j]) {
                    rowPotential[rowOfColumn[j]] += delta;
                    columnPotential[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            column = next;
        } while (rowOfColumn[column] != 0);
        // Walks back to column 0, handing each column on the path to the row before it. The new
        // row gets a place and no earlier row loses its own.
        do {
            const std::size_t previous = way[column];
            rowOfColumn[column] = rowOfColumn[previous];
            column = previous;
        } while (column != 0);
    }
    std::vector<std::size_t> columnOfRow(n);
    for (std::size_t j = 1; j <= n; ++j)
        if (rowOfColumn[j] != 0) columnOfRow[rowOfColumn[j] - 1] = j - 1;
    return columnOfRow;
}

// The rows and the payments of one date, each in their order.
struct OneDate {
    // Indices into the lists given to Matcher, rising because match() adds them in order.
    std::vector<std::size_t> rows;
    std::vector<std::size_t> payments;
};

// Keeps references to its arguments, so it must not outlive them; matchStatement makes, runs and
// drops it in one expression.
class Matcher {
public:
    Matcher(const std::vector<CalendarDate>& rowDates, const std::vector<CalendarDate>& paymentDates,
            const PairingRules& rules)
        : rowDates_(rowDates), paymentDates_(paymentDates), rules_(rules) {
        match_.paymentOfRow.resize(rowDates.size());
        match_.paymentMatched.resize(paymentDates.size(), false);
    }

    StatementMatch match() {
        std::map<int, OneDate> dates;
        for (std::size_t row = 0; row < rowDates_.size(); ++row) dates[dayNumber(rowDates_[row])].rows.push_back(row);
        for (std::size_t payment = 0; payment < paymentDates_.size(); ++payment) {
            auto date = dates.find(dayNumber(paymentDates_[payment]));
            // A payment on a day without rows joins no group, but takeNearest still sees it.
            if (date != dates.end()) date->second.payments.push_back(payment);
        }
        for (const auto& [day, date] : dates) pairOneDate(date);
        // A loop of its own: a row looking for a near payment must wait until the rows of that
        // payment's own date have chosen.
        for (const auto& [day, date] : dates)
            for (std::size_t row : date.rows)
                if (!match_.paymentOfRow[row]) takeNearest(row);
        return match_;
    }

private:
    bool mayPair(std::size_t row, std::size_t payment) const { return !rules_.mayPair || rules_.mayPair(row, payment); }

    void take(std::size_t row, std::size_t payment) {
        match_.paymentOfRow[row] = payment;
        match_.paymentMatched[payment] = true;
    }

    void pairOneDate(const OneDate& date) {
        if (date.rows.empty() || date.payments.empty()) return;
        if (date.rows.size() == 1 && date.payments.size() == 1) {
            if (mayPair(date.rows[0], date.payments[0])) take(date.rows[0], date.payments[0]);
            return;
        }
        // Costs that make the most pairs first, then the fewest differences, then the order kept:
        // a pair costs its differences times more than all order distances together, and a pair
        // that may not be made (or a padding cell) more than any pairing of real pairs.
        const std::size_t n = std::max(date.rows.size(), date.payments.size());
        // Each order distance is at most n - 1, so one difference outweighs them all: for n = 2
        // the weight is 5 and the distances add up to 2 at most.
        const Cost orderWeight = static_cast<Cost>(n * n + 1);
        constexpr Cost kMostDifferences = 8;
        // For n = 2 this is 9 * 5 * 2 + 1 = 91, while two real pairs cost at most 2 * (8 * 5 + 1)
        // = 82.
        const Cost unpaired = (kMostDifferences + 1) * orderWeight * static_cast<Cost>(n) + 1;
        std::vector<std::vector<Cost>> cost(n, std::vector<Cost>(n, unpaired));
        for (std::size_t i = 0; i < date.rows.size(); ++i) {
            for (std::size_t j = 0; j < date.payments.size(); ++j) {
                const std::size_t row = date.rows[i];
                const std::size_t payment = date.payments[j];
                if (!mayPair(row, payment)) continue;
                // The cap holds real pairs below unpaired, which is worked out from it.
                const Cost differences = rules_.differences ? std::min<Cost>(rules_.differences(row, payment), kMostDifferences) : 0;
                cost[i][j] = differences * orderWeight + static_cast<Cost>(i > j ? i - j : j - i);
            }
        }
        const std::vector<std::size_t> columnOfRow = leastCostAssignment(cost);
        for (std::size_t i = 0; i < date.rows.size(); ++i) {
            const std::size_t j = columnOfRow[i];
            // A column past the payments is padding, and a cost of unpaired is a pair the rules
            // forbid; either way the row is left for takeNearest.
            if (j < date.payments.size() && cost[i][j] < unpaired) take(date.rows[i], date.payments[j]);
        }
    }

    void takeNearest(std::size_t row) {
        std::optional<std::size_t> nearest;
        // One more than the window, so the strict test below takes a distance of 7 and not 8.
        // Being strict, it also keeps the first of two equally near payments.
        int nearestDistance = kMatchWindowDays + 1;
        for (std::size_t payment = 0; payment < paymentDates_.size(); ++payment) {
            if (match_.paymentMatched[payment] || !mayPair(row, payment)) continue;
            const int distance = std::abs(dayNumber(paymentDates_[payment]) - dayNumber(rowDates_[row]));
            if (distance < nearestDistance) {
                nearest = payment;
                nearestDistance = distance;
            }
        }
        if (nearest) take(row, *nearest);
    }

    const std::vector<CalendarDate>& rowDates_;
    const std::vector<CalendarDate>& paymentDates_;
    const PairingRules& rules_;
    StatementMatch match_;
};

}  // namespace

StatementMatch matchStatement(const std::vector<CalendarDate>& rowDates, const std::vector<CalendarDate>& paymentDates,
                              const PairingRules& rules) {
    return Matcher(rowDates, paymentDates, rules).match();
}

}  // namespace pennywardston
