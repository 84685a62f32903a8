/*
 * Turns the state record into a payment and writes its successor, working out interest and the new
 * balance from the old record before changing it.
 */
#include "payments/payment_posting.h"

#include "loan/loan_arithmetic.h"

namespace pennywardston {

// Balance 1000, interest 10, escrow 50 and amount 200 give 1010 + (50 - 200) = 860.
double balanceAfterPayment(double balance, float interest, float escrow, float amount) {
    return static_cast<double>(
        (static_cast<Extended>(interest) + static_cast<Extended>(balance)) +
        (static_cast<Extended>(escrow) - static_cast<Extended>(amount)));
}

float postPayment(LoanFile& file, int stateRecord, bool daily, const PaymentEntry& payment) {
    LoanRecord paid = file.read(stateRecord);
    float interest = accruedInterest(daily, payment.days, paid.rate, paid.balance);

    LoanRecord next;
    next.balance = balanceAfterPayment(paid.balance, interest, paid.escrow, payment.amount);
    // Rate and escrow carry over unchanged to the next payment.
    next.rate = paid.rate;
    next.escrow = paid.escrow;
    file.write(stateRecord + 1, next);
    file.flush();

    paid.monthDay = payment.monthDay;
    paid.year = payment.year;
    paid.amount = payment.amount;
    file.write(stateRecord, paid);
    file.flush();
    return interest;
}

}  // namespace pennywardston
