#include "newloan/typed_new_loan.h"

#include <utility>

#include "base/plain_figure.h"
#include "loan/loan_arithmetic.h"
#include "newloan/minimum_payment_bound.h"
#include "newloan/new_loan_form.h"
#include "ui/amount_entry.h"
#include "ui/date_field.h"
#include "ui/text_field.h"

namespace pennywardston {

namespace {

// One text read: its value, or the rule it breaks.
template <typename Value>
struct Read {
    std::optional<Value> value;
    std::string rule;
};

template <typename Value>
Read<Value> refused(std::string rule) {
    return {std::nullopt, std::move(rule)};
}

Read<std::string> nameOf(const std::string& typed) {
    // Enter on an empty name is ignored.
    if (typed.empty()) return refused<std::string>("nothing given");
    const TextFieldUse use = newLoanNameField();
    const TypedText text = readTypedText(typed, use);
    switch (text.fault) {
        case TypedTextFault::None: break;
        case TypedTextFault::NotInSet: return refused<std::string>("letters and digits only");
        case TypedTextFault::TooLong: return refused<std::string>("at most " + std::to_string(use.maxLength) + " characters");
    }
    return {text.text, {}};
}

// `typed` as the field of `amount` takes it key by key, then as Enter takes it in its row.
Read<double> amountOf(NewLoanAmount amount, const std::string& typed, float bound = 0.0f) {
    const AmountFieldUse use = newLoanAmountField(amount);
    const TypedAmount read = readTypedAmount(typed, use);
    switch (read.fault) {
        case TypedAmountFault::None: break;
        case TypedAmountFault::Nothing:
            return refused<double>(amount == NewLoanAmount::Escrow ? "nothing given; 0 for none" : "nothing given");
        case TypedAmountFault::NotAFigure: return refused<double>("only digits and a point");
        case TypedAmountFault::SecondPoint: return refused<double>("one point at most");
        case TypedAmountFault::PointBelowOne: return refused<double>("the point only after a whole part of 1 or more");
        case TypedAmountFault::WholeDigits: return refused<double>("at most " + largestTypedFigure(use));
        case TypedAmountFault::Decimals: return refused<double>("at most " + std::to_string(use.decimals) + " decimals");
    }
    if (amountTaken(amount, *read.value, bound)) return {read.value, {}};
    if (amount != NewLoanAmount::MinimumPayment) return refused<double>("must be above 0");
    // The figure the form's help text shows for the bound.
    return refused<double>("must be at least " + plainFigure("#####.##", shownMinimumPayment(bound)) +
                           ", a month's interest and the escrow");
}

Read<CalendarDate> dateOf(const std::string& typed) {
    const TypedDate date = readTypedDate(typed);
    switch (date.textFault) {
        case TypedTextFault::None: break;
        case TypedTextFault::NotInSet: return refused<CalendarDate>("digits and slashes only, as MM/DD/YY");
        case TypedTextFault::TooLong: return refused<CalendarDate>("at most 8 characters, as MM/DD/YY");
    }
    if (date.empty) return refused<CalendarDate>("nothing given");
    const DateReading& reading = date.reading;
    switch (reading.fault) {
        case DateFault::None: break;
        case DateFault::NotDigits:
        case DateFault::NoYear: return refused<CalendarDate>("month, day and year, as MM/DD/YY");
        case DateFault::Year: return refused<CalendarDate>("the year " + std::to_string(reading.year) + " is not 1900 to 2100");
        case DateFault::Month: return refused<CalendarDate>("the month must be 1 to 12");
        case DateFault::Day:
            return refused<CalendarDate>("the day must be 1 to " + std::to_string(reading.monthLength) +
                                         " in that month of " + std::to_string(reading.year));
    }
    return {reading.date, {}};
}

}  // namespace

TypedNewLoanReading readTypedNewLoan(const TypedNewLoan& typed) {
    TypedNewLoanReading reading;
    const auto refuse = [&reading](NewLoanText text, std::string rule) {
        reading.refused = text;
        reading.rule = std::move(rule);
        return reading;
    };
    NewLoanValues values;
    const Read<std::string> name = nameOf(typed.name);
    if (!name.value) return refuse(NewLoanText::Name, name.rule);
    values.name = *name.value;
    values.kind = typed.daily ? LoanKind::Daily : LoanKind::Monthly;

    const Read<double> balance = amountOf(NewLoanAmount::Balance, typed.balance);
    if (!balance.value) return refuse(NewLoanText::Balance, balance.rule);
    values.balance = *balance.value;
    // The single fields hold singles widened: narrowing them again is exact.
    const Read<double> rate = amountOf(NewLoanAmount::Rate, typed.rate);
    if (!rate.value) return refuse(NewLoanText::Rate, rate.rule);
    values.rate = static_cast<float>(*rate.value);
    const Read<double> escrow = amountOf(NewLoanAmount::Escrow, typed.escrow);
    if (!escrow.value) return refuse(NewLoanText::Escrow, escrow.rule);
    values.escrow = static_cast<float>(*escrow.value);

    // Fixed once the escrow is taken, as on the form.
    const float bound = minimumPaymentBound(values.rate, values.balance, values.escrow);
    const Read<double> payment = amountOf(NewLoanAmount::MinimumPayment, typed.payment, bound);
    if (!payment.value) return refuse(NewLoanText::MinimumPayment, payment.rule);
    values.minimumPayment = static_cast<float>(*payment.value);

    const Read<CalendarDate> date = dateOf(typed.date);
    if (!date.value) return refuse(NewLoanText::Date, date.rule);
    values.origination = *date.value;
    reading.values = values;
    return reading;
}

}  // namespace pennywardston
