/*
 * Works out both records of a payment in memory from a single read of the state record, then
 * stores them, so payoffOn can run the same arithmetic without a file.
 */
#include "payments/payment_posting.h"

#include "loan/loan_arithmetic.h"

namespace pennywardston {

PostedPayment postedPayment(const LoanRecord& stateRecord, LoanKind kind, const PaymentEntry& payment) {
    PostedPayment posted;
    // The payment's date plays no part here, only its days: payoffOn passes month-day 1 of year 1.
    posted.interest = accruedInterest(traitsOf(kind).accrual, payment.days, stateRecord.rate, stateRecord.balance);

    posted.nextState.balance = balanceAfterPayment(stateRecord.balance, posted.interest, stateRecord.escrow, payment.amount);
    posted.nextState.rate = stateRecord.rate;
    posted.nextState.escrow = stateRecord.escrow;

    posted.payment = stateRecord;
    posted.payment.monthDay = payment.monthDay;
    posted.payment.year = payment.year;
    posted.payment.amount = payment.amount;
    return posted;
}

float postPayment(LoanFile& file, int stateRecord, LoanKind kind, const PaymentEntry& payment) {
    const PostedPayment posted = postedPayment(file.read(stateRecord), kind, payment);
    file.write(stateRecord + 1, posted.nextState);
    file.flush();
    file.write(stateRecord, posted.payment);
    file.flush();
    // Neither record is given the interest as a figure of its own, so it is handed back here.
    return posted.interest;
}

}  // namespace pennywardston
