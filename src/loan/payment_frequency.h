// How often a schedule's payments fall: every month (the loan's own schedule), every 14 days, or
// twice a month (on the payment's day and 15 days later). One table holds what each frequency is
// known by on the command line, how many of its periods make a year and how a page says it, so
// that a new frequency is one more row of it. Pure.
#pragma once

#include <optional>
#include <string_view>

namespace pennywardston {

enum class PaymentFrequency { Monthly, EveryFourteenDays, TwiceAMonth };

struct PaymentFrequencyTraits {
    PaymentFrequency frequency;
    std::string_view word;   // as --every takes it: "14-days"
    int periodsInAYear;      // 12, 26, 24
    std::string_view often;  // after an amount on the HTML page: "525.00 every 14 days"
};

inline constexpr PaymentFrequencyTraits kPaymentFrequencies[] = {
    {PaymentFrequency::Monthly, "month", 12, "a month"},
    {PaymentFrequency::EveryFourteenDays, "14-days", 26, "every 14 days"},
    {PaymentFrequency::TwiceAMonth, "half-month", 24, "twice a month"},
};

const PaymentFrequencyTraits& traitsOf(PaymentFrequency frequency);

// The frequency --every names by `word` (exactly, in small letters); none for another.
std::optional<PaymentFrequency> paymentFrequencyOfWord(std::string_view word);

}  // namespace pennywardston
