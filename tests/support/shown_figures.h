// Figures as the program shows them (a CSV cell, a printed column, a page's table), read and
// written in whole cents by the tests on their own, independent of the program's Cents.
// Header only: it checks with GoogleTest, so only the test binary includes it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace pennywardston::testing {

// `text` without the blanks before and after it.
inline std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A figure shown with two decimals ("-1234.56") in whole cents, read digit by digit; anything
// else fails the test.
inline std::int64_t centsOf(const std::string& figure) {
    const bool negative = !figure.empty() && figure[0] == '-';
    std::int64_t cents = 0;
    int decimals = -1;
    for (char c : figure.substr(negative ? 1 : 0)) {
        if (c == '.') {
            decimals = 0;
            continue;
        }
        EXPECT_TRUE(c >= '0' && c <= '9') << figure;
        cents = cents * 10 + (c - '0');
        if (decimals >= 0) ++decimals;
    }
    EXPECT_EQ(decimals, 2) << figure;
    return negative ? -cents : cents;
}

// Whole cents as shown with two decimals: "-1234.56", "0.05".
inline std::string shownCents(std::int64_t cents) {
    const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    char text[40];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "", static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

}  // namespace pennywardston::testing
