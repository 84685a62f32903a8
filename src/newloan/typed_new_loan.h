// A new loan given as text rather than keys (the command line's --new): each value read through
// the rules of its own field on the new loan form, character by character as if typed there, so
// that the values are exactly those the same keys give on the form, in the same widths and
// roundings. A text the field would not take as typed (a character it ignores, a digit past its
// cap or its decimals, a second point, a ninth character), or a value Enter refuses in its row,
// is refused with the first such field in the form's order and its rule. The name's use and the
// folder's room are the folder's business (newloan/new_loan_rules.h). Pure.
#pragma once

#include <optional>
#include <string>

#include "newloan/new_loan_rules.h"

namespace pennywardston {

struct TypedNewLoan {
    std::string name;
    bool daily = false;  // a DLY loan, as "DAILY" typed in the kind row; else MLY
    std::string balance;
    std::string rate;
    std::string escrow;
    std::string payment;  // the minimum payment, escrow included
    std::string date;     // as the date field takes it: MM/DD/YY
};

// The values of a new loan that can be given as text, in the form's order.
enum class NewLoanText { Name, Balance, Rate, Escrow, MinimumPayment, Date };

struct TypedNewLoanReading {
    std::optional<NewLoanValues> values;  // none on a refusal
    NewLoanText refused = NewLoanText::Name;
    std::string rule;  // the rule the refused text breaks: "at most 2 decimals"
};

TypedNewLoanReading readTypedNewLoan(const TypedNewLoan& typed);

}  // namespace pennywardston
