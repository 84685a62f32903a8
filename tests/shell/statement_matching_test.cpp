/*
 * Checks how statement rows are paired with a loan's payments by date alone. Each case gives both
 * lists as ISO dates, which are parsed and handed to matchStatement, and its answer is compared
 * from both sides: the payment each row took, and whether each payment was taken.
 */
#include "shell/statement_matching.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/written_date.h"

namespace pennywardston {
namespace {

// Keeps the order of the texts, since the expected results are positions in these lists. Each text
// must be a readable date, because the parsed result is dereferenced at once.
std::vector<CalendarDate> dates(const std::vector<std::string>& texts) {
    std::vector<CalendarDate> result;
    for (const std::string& text : texts) result.push_back(*readWrittenDate(text));
    return result;
}

TEST(StatementMatching, ARowTakesThePaymentOfItsDateElseTheNearestFreeOneWithinAWeek) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> payments;
        std::vector<std::optional<std::size_t>> paymentOfRow;
        std::vector<bool> paymentMatched;
    };
    // In "own date first", serving the rows in order would give April 15 to the row of the 16th,
    // one day off. Instead the second row takes payment 0 on its exact date, and the first falls
    // back to payment 1, four days off, hence {1, 0}.
    const std::vector<Case> cases = {
        {"the same dates", {"2019-04-15", "2019-05-15"}, {"2019-04-15", "2019-05-15"}, {0, 1}, {true, true}},
        {"in any order", {"2019-05-15", "2019-04-15"}, {"2019-04-15", "2019-05-15"}, {1, 0}, {true, true}},
        {"posted late", {"2019-04-18"}, {"2019-04-15"}, {0}, {true}},
        {"seven days early", {"2019-04-08"}, {"2019-04-15"}, {0}, {true}},
        {"eight days off", {"2019-04-23"}, {"2019-04-15"}, {std::nullopt}, {false}},
        {"across a year", {"2020-01-02"}, {"2019-12-31"}, {0}, {true}},
        {"a payment the statement lacks", {"2019-04-15"}, {"2019-04-15", "2019-05-15"}, {0}, {true, false}},
        {"a row the loan lacks", {"2019-04-15", "2019-04-30"}, {"2019-04-15"}, {0, std::nullopt}, {true}},
        // Two payments on one day: one row each, in order.
        {"two on a day", {"2021-02-01", "2021-02-01"}, {"2021-02-01", "2021-02-01"}, {0, 1}, {true, true}},
        // A row of its own date is matched before a nearby row may take that payment.
        {"own date first", {"2019-04-16", "2019-04-15"}, {"2019-04-15", "2019-04-20"}, {1, 0}, {true, true}},
        {"the nearest", {"2019-04-16"}, {"2019-04-12", "2019-04-18"}, {1}, {false, true}},
        {"equally near: the earlier", {"2019-04-16"}, {"2019-04-14", "2019-04-18"}, {0}, {true, false}},
        {"no payments", {"2019-04-15"}, {}, {std::nullopt}, {}},
        {"no rows", {}, {"2019-04-15"}, {}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StatementMatch match = matchStatement(dates(c.rows), dates(c.payments));
        // Lengths count too: with no rows this list must be empty, while the other still holds one
        // false for the untaken payment.
        EXPECT_EQ(match.paymentOfRow, c.paymentOfRow);
        EXPECT_EQ(match.paymentMatched, c.paymentMatched);
    }
}

}  // namespace
}  // namespace pennywardston
