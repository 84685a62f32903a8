// The dollar ladder of the change screens: an amount in a sentence is shown right after its "$"
// under "$#.##", "$##.##", "$###.##" or "$####.##", the narrowest that holds it. The thresholds
// are the singles 9.999, 99.999 and 999.999, tested on the value as held (before rounding), so
// 9.998 takes "$#.##" and shows in the overflow form "$%10.00". Negative amounts take "$#.##"
// and show in the overflow form too.
#pragma once

#include <string>

namespace pennywardston {

std::string dollarText(float amount);

}  // namespace pennywardston
