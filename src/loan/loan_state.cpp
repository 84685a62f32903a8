/*
 * Fills a LoanState from the header, then from the state record once the file has located it; a
 * full load also takes the reference date from the last payment. The located number must be stored
 * before readStateRecord runs, because that helper reads whichever record the state names.
 */
#include "loan/loan_state.h"

namespace pennywardston {

namespace {

void readHeader(LoanFile& file, LoanState& state) {
    LoanRecord header = file.read(kHeaderRecord);
    state.minimumPayment = header.amount;
    state.originMonthDay = header.monthDay;
    state.originYear = header.year;
}

void readStateRecord(LoanFile& file, LoanState& state) {
    LoanRecord current = file.read(state.stateRecord);
    state.escrow = current.escrow;
    state.rate = current.rate;
    state.balance = current.balance;
}

}  // namespace

LoanState LoanState::load(LoanFile& file) {
    LoanState state;
    readHeader(file, state);
    state.stateRecord = file.locateStateRecord();
    // State record 4 makes record 3 the last payment; 1 means no payments, so the origination date
    // already read stands in.
    if (state.stateRecord > 1) {
        LoanRecord last = file.read(state.stateRecord - 1);
        state.referenceMonthDay = last.monthDay;
        state.referenceYear = last.year;
    } else {
        state.referenceMonthDay = state.originMonthDay;
        state.referenceYear = state.originYear;
    }
    readStateRecord(file, state);
    return state;
}

LoanState LoanState::loadCurrentTerms(LoanFile& file) {
    LoanState state;
    readHeader(file, state);
    state.stateRecord = file.locateStateRecord();
    readStateRecord(file, state);
    return state;
}

}  // namespace pennywardston
