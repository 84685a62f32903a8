/*
 * Both lookups walk the kPaymentFrequencies table: a frequency without a row falls back to the
 * first one, Monthly, while a word that matches no row yields nullopt.
 */
#include "loan/payment_frequency.h"

namespace pennywardston {

const PaymentFrequencyTraits& traitsOf(PaymentFrequency frequency) {
    for (const PaymentFrequencyTraits& traits : kPaymentFrequencies)
        if (traits.frequency == frequency) return traits;
    return kPaymentFrequencies[0];
}

std::optional<PaymentFrequency> paymentFrequencyOfWord(std::string_view word) {
    for (const PaymentFrequencyTraits& traits : kPaymentFrequencies)
        if (traits.word == word) return traits.frequency;
    return std::nullopt;
}

}  // namespace pennywardston
