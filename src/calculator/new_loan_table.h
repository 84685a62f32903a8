// The new-loan payment table: the form that takes the amount, the main rate, the length in
// years and the rate increment, then the RateGrid of that loan. Every way out returns to the
// caller (the main menu); nothing is kept between visits and no file is touched.
#pragma once

#include <cstdint>
#include <string>

#include "calculator/rate_grid.h"
#include "console/console.h"

namespace pennywardston {

void runNewLoanTable(Console& console);

// The grid of a loan of `amount` at `rate` percent over `years`, rows `increment` apart.
RateGrid newLoanGrid(double amount, float rate, std::int16_t years, float increment);

// "$####", "$#####" or "$######" with the amount, the mask picked on the whole dollars shown.
std::string wholeDollars(double amount);

}  // namespace pennywardston
