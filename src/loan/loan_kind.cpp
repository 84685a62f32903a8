/*
 * Both lookups walk the kLoanKinds table: an unlisted kind falls back to the first row, Monthly,
 * while an unlisted extension yields nullopt.
 */
#include "loan/loan_kind.h"

namespace pennywardston {

const LoanKindTraits& traitsOf(LoanKind kind) {
    for (const LoanKindTraits& traits : kLoanKinds)
        if (traits.kind == kind) return traits;
    return kLoanKinds[0];
}

std::optional<LoanKind> loanKindOfExtension(std::string_view extension) {
    for (const LoanKindTraits& traits : kLoanKinds)
        if (traits.extension == extension) return traits.kind;
    return std::nullopt;
}

}  // namespace pennywardston
