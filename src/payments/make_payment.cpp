#include "payments/make_payment.h"

#include <cstdint>
#include <limits>
#include <string>

#include "base/colours.h"
#include "base/failure.h"
#include "payments/payment_date.h"
#include "payments/payment_posting.h"
#include "ui/amount_entry.h"
#include "ui/amount_field.h"
#include "ui/day_field.h"
#include "ui/highlight_menu.h"
#include "ui/loan_screen.h"
#include "ui/month_field.h"
#include "ui/timed_message.h"

namespace pennywardston {

namespace {

// Everything stands in the loan screen's work area: the kind menu, the amount of an extra
// payment, then the month and the day.
constexpr int kColumn = loan_screen::kWorkArea.column;
constexpr int kKindRow = loan_screen::kWorkArea.row;
constexpr int kFullFileRow = 16;
constexpr int kAmountRow = 19;
constexpr int kAmountColumn = 66;
constexpr const char* kAmountWholeMask = "$$##,###";
constexpr const char* kAmountMask = "$$##,###.##";
constexpr int kAmountBlankWidth = 11;
// A digit is shifted into the amount while it is below this: five whole digits.
constexpr double kAmountCap = 10000.0;
constexpr int kMonthRow = 20;
constexpr int kDayRow = 21;
constexpr int kFieldColumn = 71;

constexpr int kMinimumPaymentChoice = 1;
constexpr int kPayExtraChoice = 2;

// Shows why a loan whose state record is the last one before the header takes no payment.
void refuseFullFile(Console& console) {
    showTimedMessage(console, {kFullFileRow, kColumn}, "THIS LOAN FILE IS FULL", 3.0f);
}

// The extra amount, at least the minimum payment; false on Esc.
bool askExtraAmount(Console& console, float minimumPayment, float& amount) {
    console.moveTo(kAmountRow, kColumn);
    console.print("PAYMENT (<ESC> TO ABORT) ");
    AmountField field(extraPaymentField());
    auto atLeastMinimum = [minimumPayment](double value) { return extraPaymentTaken(value, minimumPayment); };
    if (field.run(console, atLeastMinimum, amountLook(kAmountRow, kAmountColumn, kAmountMask)) == EditOutcome::Aborted)
        return false;
    amount = field.singleValue();
    return true;
}

// The payment year as the loan file holds it, in 16 bits. A year past 32767 (a damaged file's
// reference year of 32767, and a month chosen before the reference month) would wrap when
// written; it ends the operation as a failure naming the file, before anything is written.
std::int16_t yearAsStored(const LoanEntry& loan, int year) {
    using Limits = std::numeric_limits<std::int16_t>;
    if (year < Limits::min() || year > Limits::max())
        throw Failure(FailureKind::DamagedFile, loan.fileName() + ": the payment would fall in year " + std::to_string(year) +
                                        ", past the last year a loan file holds (" + std::to_string(Limits::max()) +
                                        ")");
    return static_cast<std::int16_t>(year);
}

}  // namespace

AmountFieldUse extraPaymentField() {
    return moneyField(kAmountRow, kAmountColumn, kAmountWholeMask, kAmountMask, kAmountCap, kAmountBlankWidth);
}

bool extraPaymentTaken(double amount, float minimumPayment) { return amount >= static_cast<double>(minimumPayment); }

std::optional<float> typedPaymentAmount(std::string_view typed) {
    const std::optional<double> value = typedValue(typed, extraPaymentField());
    if (!value) return std::nullopt;
    // A single field's value is a single, widened exactly.
    return static_cast<float>(*value);
}

void makePayment(LoanContext& context) {
    Console& console = context.console;
    const LoanState& state = context.state;
    if (!hasRoomForPayment(state.stateRecord)) {
        refuseFullFile(console);
        return;
    }

    HighlightMenu kind(columnOfItems({"MINIMUM PAYMENT", "PAY EXTRA"}, kKindRow, kColumn));
    int choice = kind.run(console, kMinimumPaymentChoice);
    if (choice != kMinimumPaymentChoice && choice != kPayExtraChoice) return;
    console.setColour(colour::kGrey);

    PaymentEntry payment;
    payment.amount = state.minimumPayment;
    if (choice == kPayExtraChoice && !askExtraAmount(console, state.minimumPayment, payment.amount)) return;

    const CalendarDate reference = state.referenceDate();
    CalendarDate date;
    if (runMonthField(console, context.months.names(), kMonthRow, kColumn, kFieldColumn,
                      defaultPaymentMonth(reference.month), date.month) == EditOutcome::Aborted)
        return;
    date.year = yearAsStored(context.loan, paymentYear(reference.month, reference.year, date.month));
    if (runDayField(console, kDayRow, kColumn, kFieldColumn, paymentMonthLength(context.months, date.month, date.year),
                    defaultPaymentDay(context.months, reference.day, date.month, date.year),
                    date.day) == EditOutcome::Aborted)
        return;

    // A key pressed during the pause ends it and is left for the loan menu.
    console.pause(1);

    payment.monthDay = composeMonthDay(date.month, date.day);
    payment.year = date.year;
    payment.days = dayCount(context.months, reference, date);
    postPayment(context.file, state.stateRecord, context.loan.kind, payment);
}

}  // namespace pennywardston
