/*
 * Holds the tests for a new loan's values and makes the loan from them. The form calls the single
 * tests as each row is entered; createNewLoan() runs them again before it writes, so values that
 * come by another way meet the same rules. It checks the directory first, then the values, creates
 * the file, and lists the loan last.
 */
#include "newloan/new_loan_rules.h"

#include <string>

#include "base/failure.h"
#include "loan/loan_arithmetic.h"
#include "loan/loan_file.h"
#include "loan/loan_record.h"
#include "ui/date_field.h"

namespace pennywardston {

namespace {

// The values as Enter takes them in each row. The date is one the date field reads, its year in
// four digits. What keys the fields take is theirs to check.
bool valuesTaken(const NewLoanValues& values) {
    const float bound = minimumPaymentBound(values.rate, values.balance, values.escrow);
    const CalendarDate& date = values.origination;
    // The date is written out as month, day and full year, such as 3/7/1985, and has to come back
    // from the date reader unchanged; a date it refuses or reads as another one fails the
    // comparison.
    const std::string written =
        std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
    return !values.name.empty() && amountTaken(NewLoanAmount::Balance, values.balance, bound) &&
           amountTaken(NewLoanAmount::Rate, static_cast<double>(values.rate), bound) &&
           amountTaken(NewLoanAmount::Escrow, static_cast<double>(values.escrow), bound) &&
           amountTaken(NewLoanAmount::MinimumPayment, static_cast<double>(values.minimumPayment), bound) &&
           readDate(written, kCommonYearMonthDays) == date;
}

}  // namespace

bool amountTaken(NewLoanAmount amount, double value, float bound) {
    switch (amount) {
        case NewLoanAmount::Balance:
        case NewLoanAmount::Rate: return value > 0.0;
        case NewLoanAmount::Escrow: return true;
        // Compared with the bound itself, not the shown figure: with a bound of 99.996, a payment
        // of 99.99 is refused and 100.00 is taken.
        case NewLoanAmount::MinimumPayment: return value >= static_cast<double>(bound);
    }
    return false;
}

std::optional<LoanKind> kindOfTypedWord(std::string_view word) {
    if (word.empty()) return std::nullopt;
    // A kind is typed by its word, of which only the first letter counts.
    for (const LoanKindTraits& traits : kLoanKinds)
        if (traits.word.front() == word.front()) return traits.kind;
    return std::nullopt;
}

bool nameInUse(const LoanDirectory& directory, std::string_view name) { return directory.containsName(std::string(name)); }

bool roomForNewLoan(const LoanDirectory& directory) { return directory.count() < LoanDirectory::kLoanLimit; }

NewLoanRefusal newLoanRefusal(const LoanDirectory& directory, std::string_view name) {
    // A full folder is reported before a used name when both apply.
    if (!roomForNewLoan(directory)) return NewLoanRefusal::TwentyLoans;
    if (nameInUse(directory, name)) return NewLoanRefusal::NameUsed;
    return NewLoanRefusal::None;
}

NewLoanRefusal createNewLoan(const Folder& folder, LoanDirectory& directory, const NewLoanValues& values) {
    if (const NewLoanRefusal refusal = newLoanRefusal(directory, values.name); refusal != NewLoanRefusal::None)
        return refusal;
    // Built before the values are checked because its file name goes into the failure message.
    LoanEntry entry{values.name, values.kind};
    if (!valuesTaken(values)) throw Failure(FailureKind::Unknown, entry.fileName() + ": not made: a value no row takes");

    // A loan without payments: record 1 is its state record.
    LoanRecord state;
    state.balance = values.balance;
    state.rate = values.rate;
    state.escrow = values.escrow;
    LoanRecord header;
    header.monthDay = composeMonthDay(values.origination.month, values.origination.day);
    header.year = values.origination.year;
    header.amount = values.minimumPayment;

    createLoanFile(folder, entry.fileName(), state, header);
    // Reached only when createLoanFile() has not thrown. The entry is moved from here, so its file
    // name must not be needed afterwards.
    directory.append(std::move(entry));
    return NewLoanRefusal::None;
}

}  // namespace pennywardston
