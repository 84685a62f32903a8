#include "loan/loan_state.h"

namespace pennywardston {

LoanState LoanState::load(LoanFile& file) {
    LoanState state;
    LoanRecord header = file.read(kHeaderRecord);
    state.minimumPayment = header.amount;
    state.originMonthDay = header.monthDay;
    state.originYear = header.year;
    state.stateRecord = file.locateStateRecord();
    if (state.stateRecord > 1) {
        LoanRecord last = file.read(state.stateRecord - 1);
        state.referenceMonthDay = last.monthDay;
        state.referenceYear = last.year;
    } else {
        state.referenceMonthDay = state.originMonthDay;
        state.referenceYear = state.originYear;
    }
    LoanRecord current = file.read(state.stateRecord);
    state.escrow = current.escrow;
    state.rate = current.rate;
    state.balance = current.balance;
    return state;
}

}  // namespace pennywardston
