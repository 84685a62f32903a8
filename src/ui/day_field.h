// DayField: the payment day. Prints "DAY (<RET> IF " + the default day (under "#" below 10, else
// "##") + ")" at (row, promptColumn), then an IntegerField under "##" at fieldColumn, digits
// shifted in while below 10. Enter on 0 takes the default; another value is accepted when it is
// 1 to `monthLength` (the owner gives 29 for February in a leap year). The resulting day is then
// printed in plain integer form at fieldColumn.
#pragma once

#include "console/console.h"
#include "ui/edit_outcome.h"

namespace pennywardston {

EditOutcome runDayField(Console& console, int row, int promptColumn, int fieldColumn, int monthLength,
                        int defaultDay, int& day);

}  // namespace pennywardston
