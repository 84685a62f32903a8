// Making a payment on the open loan: kind, amount, month and day, interest, the two record writes.
// Writes only the loan's open file. A payment whose year the file cannot hold (past 32767, from a
// damaged reference year) is a Failure naming the file, thrown before the day is asked and before
// anything is written.
#pragma once

#include "loan/loan_context.h"
#include "ui/amount_entry.h"

namespace pennywardston {

void makePayment(LoanContext& context);

// The field PAY EXTRA takes the amount in (five whole digits and two decimals, single), and the
// amounts its Enter takes: at least the minimum payment. Whatever else takes a payment as if it
// were typed there uses the same two.
AmountFieldUse extraPaymentField();
bool extraPaymentTaken(double amount, float minimumPayment);

}  // namespace pennywardston
