#include "statements/statement_matching.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/written_date.h"

namespace pennywardston {
namespace {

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
        EXPECT_EQ(match.paymentOfRow, c.paymentOfRow);
        EXPECT_EQ(match.paymentMatched, c.paymentMatched);
    }
}

// Rows and payments of one date are paired by their figures: as many pairs as may be made, the
// fewest differences, and of pairings equally good the one that keeps their order.
TEST(StatementMatching, RowsOfOneDatePairByTheirFiguresAndOnlyWhereTheyMay) {
    // The amounts of three rows and three payments on one day; a difference for each that differs.
    struct Case {
        const char* what;
        std::vector<int> rows;
        std::vector<int> payments;
        bool sameAmountOnly;
        std::vector<std::optional<std::size_t>> paymentOfRow;
    };
    const std::vector<Case> cases = {
        {"in order", {1050, 1200}, {1050, 1200}, false, {0, 1}},
        {"the other order", {1200, 1050}, {1050, 1200}, false, {1, 0}},
        {"no figure tells them apart: in order", {1050, 1050}, {1050, 1050}, false, {0, 1}},
        {"three, one of each", {500, 1200, 1050}, {1050, 500, 1200}, false, {1, 2, 0}},
        {"one row, the payment that agrees", {1200}, {1050, 1200}, false, {1}},
        {"none agrees: in order", {1, 2}, {3, 4}, false, {0, 1}},
        {"only the same amount may pair", {1, 1200}, {1200, 3}, true, {std::nullopt, 0}},
    };
    const std::vector<CalendarDate> day = dates({"2021-02-01"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PairingRules rules;
        rules.differences = [&](std::size_t row, std::size_t payment) { return c.rows[row] == c.payments[payment] ? 0 : 1; };
        if (c.sameAmountOnly)
            rules.mayPair = [&](std::size_t row, std::size_t payment) { return c.rows[row] == c.payments[payment]; };
        const StatementMatch match = matchStatement(std::vector<CalendarDate>(c.rows.size(), day[0]),
                                                    std::vector<CalendarDate>(c.payments.size(), day[0]), rules);
        EXPECT_EQ(match.paymentOfRow, c.paymentOfRow);
    }
}

}  // namespace
}  // namespace pennywardston
