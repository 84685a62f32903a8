// --new: a loan made from the command line, exactly as the new loan form makes it.
//
//   pennywardston --new NAME --balance B --rate R --escrow E --payment P --date MM/DD/YY [--daily]
//
// Each text is read as if typed, key by key, into its field on the form (newloan/typed_new_loan.h):
// NAME in any case as the name field upper-cases it. A text the field would not take, or a value
// its row refuses, is refused before the folder is touched: one line on standard error naming the
// option, the text and the rule ("--rate '12.5x' is not a rate (only digits and a point)"), status
// 2. Then, holding the folder lock as the program does, the loans of the folder are read as the
// loan list shows them (without writing LIST.DIR), and the loan is made by the form's own creation
// (newloan/new_loan_rules.h): the same file, byte for byte. A folder another program works in, one
// that already holds twenty loans or a loan of that name (of either kind), a listing that cannot be
// read and a creation that fails are refused with one line and status 1, leaving no part of a
// loan (a failure once the loan has its name leaves it whole, and the line says so:
// "HOUSE.MLY: created, but cannot finish: ..."). Made: one line on standard output, status 0:
//
//   HOUSE.MLY: made (monthly; balance 85000.50, rate 7.125, escrow 250.75, payment 800.00, from 1989-01-15)
//
// the figures as the form shows them once accepted, without dollar signs and thousands commas.
#pragma once

#include "os/folder.h"
#include "tasks/task_request.h"
#include "tasks/task_result.h"

namespace pennywardston {

TaskResult makeNewLoan(const Folder& folder, const TaskRequest& request);

}  // namespace pennywardston
