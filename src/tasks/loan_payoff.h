// "pennywardston --payoff NAME DATE [--through DATE2] [FOLDER]": what pays the loan off on a day,
// as CSV on standard output, a lender's "good through" figure worked as MAKE A PAYMENT would post
// it.
//
// "date,payoff,balance,interest,escrow,per_diem", then one row for DATE, or one a day from DATE
// through DATE2: the date as --export writes dates (2024-03-01), the payoff (the amount in whole
// cents that, typed into PAY EXTRA and posted on that day, leaves a balance the loan summary shows
// as 0.00 or -0.00, when one cent less leaves 0.01 or more: payments/payoff_amount.h), the
// balance before it, the interest and escrow the payment carries, and the per-diem. Figures as
// --export prints them; lines end in CR LF.
//
// The interest is the loan's own accrual: a daily loan's over the days from the last payment (the
// origination before any), a monthly loan's one month's interest on whatever day. The per-diem
// of a daily loan is one day's interest by its rule at the balance; a monthly loan's is 0.00,
// since its interest does not grow by the day (each row of its table is the same figure).
//
// Refused, one line on standard error naming the rule, with status 2 as the command line's
// refusals of an argument: a DATE (or DATE2) before the last payment (the origination before
// any), or past the twelve calendar months from the last payment's month that the payment screen
// takes a date in; DATE2 before DATE. With status 1, as the other tasks on a loan: a loan that is
// not listed or cannot be read, a file with no room for a payment, a balance the summary already
// shows at 0.00 or below (or one too large to be worked, a damaged file's).
//
// Every other day has its row, for the figure is what a household asks for: a payoff above what
// the payment field takes (99999.99), one below the minimum payment (which PAY EXTRA takes no
// less than), and one where no whole cent leaves the balance at zero (one leaves 0.01, the next
// -0.01: the payoff is then that next cent, a cent over) are each told once, for the first day
// of the table it holds for, on standard error, and the status stays 0. Reads without a lock and
// writes nothing.
#pragma once

#include "os/folder.h"
#include "tasks/task_request.h"
#include "tasks/task_result.h"

namespace pennywardston {

TaskResult loanPayoff(const Folder& folder, const TaskRequest& request);

}  // namespace pennywardston
