// The rules a new loan meets and the making of its file, one for the new loan form and for the
// command line's --new, so that the same values always make the same loan: what Enter takes in
// each value's row, the kind a typed word gives, the room in the folder and the name's use, and
// the creation (the whole 500-record file, then its entry in the loan directory).
//
// What keys a field takes (digits, caps, decimals, points, the name's and the date's characters)
// is the field's own rule (ui/amount_entry.h, ui/text_field.h, ui/date_field.h); the form holds
// each value's field (newloan/new_loan_form.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/calendar.h"
#include "loan/loan_directory.h"
#include "loan/loan_kind.h"
#include "os/folder.h"

namespace pennywardston {

struct NewLoanValues {
    std::string name;  // as the name field holds it: 1 to 8 capitals and digits
    LoanKind kind = LoanKind::Monthly;
    double balance = 0.0;
    float rate = 0.0f;
    float escrow = 0.0f;
    float minimumPayment = 0.0f;
    CalendarDate origination;
};

// The four amounts of a new loan, in the form's order.
enum class NewLoanAmount { Balance, Rate, Escrow, MinimumPayment };

// Whether Enter takes `value` (in its field's width, widened to double) in the row of `amount`:
// the balance and the rate above 0, the escrow always (0 included), the minimum payment at least
// `bound` itself (minimumPaymentBound of the balance, rate and escrow taken before it).
bool amountTaken(NewLoanAmount amount, double value, float bound);

// The kind a word typed in the kind row gives, by its first letter: M monthly, D daily (MAYBE
// and D1 too); none for any other first letter or an empty word.
std::optional<LoanKind> kindOfTypedWord(std::string_view word);

// What keeps a loan from being made in a folder whose loans are `directory`.
enum class NewLoanRefusal {
    None,
    TwentyLoans,  // the folder already holds the twenty loans the program handles
    NameUsed,     // a loan of either kind has the name
};

// TwentyLoans when no loan may be added, NameUsed when `name` is a loan's name (trailing blanks
// removed, either kind), else None.
NewLoanRefusal newLoanRefusal(const LoanDirectory& directory, std::string_view name);
bool nameInUse(const LoanDirectory& directory, std::string_view name);
bool roomForNewLoan(const LoanDirectory& directory);

// Makes the loan `values` describe in `folder`, whose loans are `directory`: record 1 its state
// record (balance, rate, escrow), records 2 to 499 zero, record 500 its header (origination date
// and minimum payment), created whole or not at all (createLoanFile: a temporary, an exclusive
// link, the folder synced), and only then appended to `directory` as its last entry, so a listed
// loan always has its file. Makes nothing and gives the refusal when newLoanRefusal has one. A
// value no row would take (an empty name, an amount Enter refuses, a date the field refuses) is
// a Failure, as is a creation that fails (naming the file and why); nothing is left on disk then
// but what createLoanFile says.
NewLoanRefusal createNewLoan(const Folder& folder, LoanDirectory& directory, const NewLoanValues& values);

}  // namespace pennywardston
