// NewLoanForm: the screen on which a new loan's seven values are typed, one labelled row after
// the other, and confirmed. It draws the form, runs each row's field on a FormRow with the rules
// of newloan/new_loan_rules.h (a name already used by a loan of either kind is refused), and asks
// "IS THE INFORMATION CORRECT?". It only draws and reads keys: creating the loan file is the
// caller's job. The console, month table and loan directory must outlive it.
#pragma once

#include <string>

#include "console/console.h"
#include "loan/loan_directory.h"
#include "loan/month_table.h"
#include "newloan/new_loan_rules.h"
#include "ui/amount_entry.h"
#include "ui/date_field.h"
#include "ui/edit_outcome.h"
#include "ui/text_field.h"
#include "ui/yes_no_question.h"

namespace pennywardston {

// The field each amount is typed into: its width, caps, decimals and point rule, at its place on
// the form.
AmountFieldUse newLoanAmountField(NewLoanAmount amount);
// The field the name is typed into: 8 letters and digits.
TextFieldUse newLoanNameField();

class NewLoanForm {
public:
    NewLoanForm(Console& console, const MonthTable& months, const LoanDirectory& directory);

    // The heading, the abort hint, the box and the seven labels.
    void drawFrame();
    // Takes rows 5 to 11 in order; Aborted as soon as Esc is pressed in any of them.
    EditOutcome takeValues(NewLoanValues& values);
    // Asks for confirmation until Y, N or Esc. On Y or N the values and the question are blanked,
    // leaving box and labels for another round.
    Answer confirm();

private:
    EditOutcome takeName(std::string& name);
    EditOutcome takeKind(LoanKind& kind);
    EditOutcome takeAmount(int rowIndex, double& value);
    EditOutcome takeDate(CalendarDate& date);

    Console& console_;
    const MonthTable& months_;
    const LoanDirectory& directory_;
    float minimumPaymentBound_ = 0.0f;
};

}  // namespace pennywardston
