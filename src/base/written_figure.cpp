/*
 * Reduces a written amount or percentage to an optional "-", plain digits and an optional point
 * with decimals. The marks are peeled off from the outside in: blanks, parentheses, sign and
 * dollar, percent. What is left must be digits, separators and one point, so a mark in the wrong
 * place needs no test of its own: it stays in the text and fails the digit check.
 */
#include "base/written_figure.h"

namespace pennywardston {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool allDigits(std::string_view text) {
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// The whole part without its separators: plain digits, or groups of three after a first group
// of one to three; none for anything else.
std::optional<std::string> wholeDigits(std::string_view whole) {
    if (whole.find(',') == std::string_view::npos) {
        if (!allDigits(whole)) return std::nullopt;
        return std::string(whole);
    }
    std::string digits;
    std::size_t from = 0;
    for (bool first = true;; first = false) {
        const std::size_t comma = whole.find(',', from);
        const std::string_view group = whole.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        // "1,234,567" passes with groups of 1, 3 and 3; "1234,567" fails on its first group and
        // "12,34" on its second.
        const bool shaped = first ? !group.empty() && group.size() <= 3 : group.size() == 3;
        if (!shaped || !allDigits(group)) return std::nullopt;
        digits += group;
        if (comma == std::string_view::npos) return digits;
        from = comma + 1;
    }
}

}  // namespace

std::optional<std::string> figureDigits(std::string_view written, FigureUnit unit) {
    std::string_view text = withoutBlanksAround(written);
    bool negative = false;
    bool dollar = false;
    // An accountant's negative amount: "(15.00)", "($1,850.00)".
    if (unit == FigureUnit::Money && text.size() > 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
        negative = true;
        // The parentheses already make the figure negative, so "(-15.00)" is refused rather than
        // negated twice.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    // "-1.00", "$-1.00" and "-$1.00" are all written.
    for (int mark = 0; mark < 2 && !text.empty(); ++mark) {
        // Each mark is taken once at most: in "($-1.00)" the "-" stays behind, and wholeDigits
        // then refuses it.
        if (text.front() == '-' && !negative) {
            negative = true;
        } else if (text.front() == '$' && unit == FigureUnit::Money && !dollar) {
            dollar = true;
        } else {
            break;
        }
        text.remove_prefix(1);
    }
    // Trimming again lets "7.5 %" through with a blank before its sign.
    if (unit == FigureUnit::Percent && !text.empty() && text.back() == '%') text = withoutBlanksAround(text.substr(0, text.size() - 1));

    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const std::optional<std::string> digits = wholeDigits(whole);
    // ".5" and "5." are figures, but a lone "." or an empty text has no digit and is none.
    if (!digits || !allDigits(decimals) || (digits->empty() && decimals.empty())) return std::nullopt;

    std::string figure = negative ? "-" : "";
    figure += *digits;
    // The point is kept even with nothing after it, so "5." comes out as "5.".
    if (point != std::string_view::npos) {
        figure += '.';
        figure += decimals;
    }
    return figure;
}

// The result is a view into `text`, empty when there are only blanks and tabs.
std::string_view withoutBlanksAround(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace pennywardston
