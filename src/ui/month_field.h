// MonthField: the payment month typed as its three-letter abbreviation. Prints the prompt
// "MONTH (<RET> IF " + the default's three letters + ")   " at (row, promptColumn), then a
// three-character TextField of letters and digits at fieldColumn. Enter on an empty text takes
// the default; otherwise the first month (1 to 12) whose name's first three letters equal the
// text; no match: the Enter is ignored. The chosen month's three letters are printed at
// fieldColumn on acceptance.
#pragma once

#include <string>

#include "console/console.h"
#include "ui/edit_outcome.h"

namespace pennywardston {

// `monthNames` indexed 1 to 12 (index 0 unused).
EditOutcome runMonthField(Console& console, const std::string (&monthNames)[13], int row, int promptColumn,
                          int fieldColumn, int defaultMonth, int& month);

}  // namespace pennywardston
