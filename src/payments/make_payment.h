// Making a payment on the open loan: kind, amount, month and day, interest, the two record writes.
// Writes only the loan's open file. A payment whose year the file cannot hold (past 32767, from a
// damaged reference year) is a Failure naming the file, thrown before the day is asked and before
// anything is written.
#pragma once

#include <optional>
#include <string_view>

#include "ui/loan_context.h"
#include "ui/amount_entry.h"

namespace pennywardston {

void makePayment(LoanContext& context);

// The field PAY EXTRA takes the amount in (five whole digits and two decimals, single), and the
// amounts its Enter takes: at least the minimum payment. Whatever else takes a payment as if it
// were typed there uses the same two.
AmountFieldUse extraPaymentField();
bool extraPaymentTaken(double amount, float minimumPayment);

// The amount the PAY EXTRA field holds after `typed` is typed into it key by key ("1200",
// "1234.5": the same single, rounded the same way); none for what the field would not take as
// typed (nothing, a character other than a digit or a point, a second point, a third decimal,
// more whole digits than the field holds). The field's own check that the amount is at least
// the minimum payment is the payment screen's, not made here: a schedule may be worked at less.
std::optional<float> typedPaymentAmount(std::string_view typed);

}  // namespace pennywardston
