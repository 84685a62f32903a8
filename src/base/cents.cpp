/*
 * Adds and subtracts amounts as strings of decimal digits, place by place from the right, so no
 * number type limits their size. fromShown takes out the point and the leading zeros, shown puts
 * them back, and operator+ chooses digit addition or subtraction by the signs. Zero is an empty
 * string with no sign; the operations restore that form, and the defaulted comparison relies on
 * it.
 */
#include "base/cents.h"

#include <algorithm>
#include <stdexcept>

namespace pennywardston {

namespace {

constexpr std::size_t kDecimals = 2;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// In a string of zeros the search finds nothing and returns npos; capped at the size, it erases
// the whole string and leaves the empty form of zero.
void dropLeadingZeros(std::string& digits) { digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size())); }

// -1, 0 or 1 as the magnitude `a` is below, equal to or above `b` (both without leading zeros).
int compareMagnitudes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // At equal lengths, character order is also numeric order.
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// The digit `place` positions from the right of `digits`, 0 beyond its left end.
int digitAt(const std::string& digits, std::size_t place) {
    return place < digits.size() ? digits[digits.size() - 1 - place] - '0' : 0;
}

std::string addMagnitudes(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    // A carry left after the last place gets a turn of its own: 9999 + 1 gives 10000.
    for (std::size_t place = 0; place < std::max(a.size(), b.size()) || carry > 0; ++place) {
        const int digit = digitAt(a, place) + digitAt(b, place) + carry;
        sum += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    dropLeadingZeros(sum);
    return sum;
}

// a - b for a magnitude `a` not below `b`.
std::string subtractMagnitudes(const std::string& a, const std::string& b) {
    std::string difference;
    int borrow = 0;
    for (std::size_t place = 0; place < a.size(); ++place) {
        int digit = digitAt(a, place) - digitAt(b, place) - borrow;
        // In 1000 - 1 the last place comes to -1, so it borrows and writes 9, as do the next two;
        // the leading 0 is dropped, leaving 999.
        borrow = digit < 0 ? 1 : 0;
        difference += static_cast<char>('0' + digit + 10 * borrow);
    }
    std::reverse(difference.begin(), difference.end());
    dropLeadingZeros(difference);
    return difference;
}

}  // namespace

Cents Cents::fromShown(std::string_view shown) {
    Cents cents;
    std::string_view rest = shown;
    const bool minus = !rest.empty() && rest.front() == '-';
    if (minus) rest.remove_prefix(1);
    const std::size_t point = rest.find('.');
    const bool wellFormed = point != std::string_view::npos && point > 0 && rest.size() == point + 1 + kDecimals &&
                            std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(point), isDigit) &&
                            std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(point) + 1, rest.end(), isDigit);
    if (!wellFormed) throw std::invalid_argument("not an amount shown with two decimals: \"" + std::string(shown) + "\"");
    cents.digits_ = std::string(rest.substr(0, point)) + std::string(rest.substr(point + 1));
    dropLeadingZeros(cents.digits_);
    cents.negative_ = minus && !cents.digits_.empty();
    return cents;
}

std::string Cents::shown() const {
    std::string digits = digits_;
    // At least three digits, so that one stands before the point: 5 becomes 005 and then 0.05, and
    // zero becomes 0.00.
    if (digits.size() < kDecimals + 1) digits.insert(0, kDecimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - kDecimals, 1, '.');
    return negative_ ? "-" + digits : digits;
}

Cents Cents::operator-() const {
    Cents negated = *this;
    negated.negative_ = !negative_ && !digits_.empty();
    return negated;
}

Cents operator+(const Cents& a, const Cents& b) {
    Cents sum;
    if (a.negative_ == b.negative_) {
        sum.digits_ = addMagnitudes(a.digits_, b.digits_);
        sum.negative_ = a.negative_ && !sum.digits_.empty();
        return sum;
    }
    // Opposite signs: the smaller magnitude comes off the larger, whose sign the sum takes.
    const bool aLarger = compareMagnitudes(a.digits_, b.digits_) >= 0;
    const Cents& larger = aLarger ? a : b;
    const Cents& smaller = aLarger ? b : a;
    sum.digits_ = subtractMagnitudes(larger.digits_, smaller.digits_);
    // 5.00 + -7.50 takes 500 from 750 and keeps the minus, giving -2.50; equal magnitudes leave no
    // digits and so no sign.
    sum.negative_ = larger.negative_ && !sum.digits_.empty();
    return sum;
}

}  // namespace pennywardston
