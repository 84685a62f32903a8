// The kind of a loan: how its interest accrues, told by its file's extension. One table holds
// what each kind is known by (the extension, the words the screens and the page show it by, and
// its accrual rule), so that a new kind of loan is one more row of it and nothing else says
// "MLY" or "DLY". Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pennywardston {

enum class LoanKind { Monthly, Daily };

// How a payment's interest accrues.
enum class Accrual {
    Monthly,  // rate / 1200 x balance, whatever the days
    Daily,    // days / 365 x rate / 100 x balance
};

struct LoanKindTraits {
    LoanKind kind;
    std::string_view extension;  // the loan file's: "MLY"
    std::string_view word;       // as the summary and the new loan form show it: "MONTHLY"
    Accrual accrual;
};

inline constexpr LoanKindTraits kLoanKinds[] = {
    {LoanKind::Monthly, "MLY", "MONTHLY", Accrual::Monthly},
    {LoanKind::Daily, "DLY", "DAILY", Accrual::Daily},
};

const LoanKindTraits& traitsOf(LoanKind kind);
inline std::string_view extensionOf(LoanKind kind) { return traitsOf(kind).extension; }
inline std::string_view wordOf(LoanKind kind) { return traitsOf(kind).word; }

// The kind whose file has the extension `extension` (exactly, in capitals); none for another.
std::optional<LoanKind> loanKindOfExtension(std::string_view extension);

}  // namespace pennywardston
