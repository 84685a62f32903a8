// What the tasks on one loan of the folder share (--export, --schedule, --html; the check of it
// for --import and --reconcile): finding the loan NAME names, reading its file once and
// checking it as --check does, and the one-line refusals.
//
// NAME is the loan as tasks/named_loan.h finds it. A loan that is not
// listed, two loans of the name, a listing that cannot be read, a damaged file, or one whose
// interrupted change waits to be rolled back is refused: one line on standard error and status
// 1; a folder given as NAME, status 2. Reads without a lock and writes nothing in the folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "loan/loan_check.h"
#include "loan/loan_directory.h"
#include "loan/payment_frequency.h"
#include "os/folder.h"
#include "tasks/named_loan.h"
#include "tasks/task_result.h"

namespace pennywardston {

struct LoanLookup {
    // Set when the loan cannot be reported on; the rest then means nothing.
    std::optional<TaskResult> refusal;
    LoanEntry loan;
    // The records as read and checked: whole whenever there is no refusal.
    LoanCheck check;
};

// `words`: how the task was typed (tasks/named_loan.h).
LoanLookup lookUpLoan(const Folder& folder, std::string_view name, const TaskWords& words = {});

// The file `loanFileName` read and checked as --check checks it: a refusal naming the file and
// what is wrong when it is not whole (the rest of the lookup then means nothing).
LoanLookup checkedLoan(const Folder& folder, const std::string& loanFileName);

// The task's answer: nothing on standard output, "pennywardston: " `why` on standard error,
// status 1 (or `status`).
TaskResult refusedTask(const std::string& why, int status = 1);

// The refusal of a NAME findNamedLoan found no loan for, with its status.
TaskResult refusedName(const NamedLoan& named);

// Why a schedule the printout would refuse (it never pays the loan off) is refused: at the
// minimum payment, or at the `payment` chosen; every 14 days or twice a month (`every`), at
// `worked` a period, half the minimum payment when none is chosen.
std::string scheduleRefusal(const std::string& fileName, std::optional<float> payment,
                            PaymentFrequency every = PaymentFrequency::Monthly, float worked = 0.0f);

}  // namespace pennywardston
