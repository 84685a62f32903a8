#include "newloan/minimum_payment_bound.h"

#include <limits>

#include "console/mask_ladder.h"
#include "console/picture_format.h"

namespace pennywardston {

static_assert(std::numeric_limits<long double>::digits == 64, "money arithmetic needs the x87 extended format");

float minimumPaymentBound(float rate, double balance, float escrow) {
    return static_cast<float>(static_cast<long double>(rate) * static_cast<long double>(balance) / 1200.0L +
                              static_cast<long double>(escrow));
}

std::string minimumPaymentHelp(float bound) {
    // The thresholds are single-precision figures, compared with the single bound.
    static const MaskLadder kDollars({static_cast<double>(9.995f), static_cast<double>(99.995f),
                                      static_cast<double>(999.995f)},
                                     {"$#.##", "$##.##", "$###.##", "$####.##"}, MaskLadder::Test::Below);
    float shown = static_cast<float>(static_cast<long double>(bound) + static_cast<long double>(0.005f));
    return "MUST BE AT LEAST " + PictureFormat::format(kDollars.pick(static_cast<double>(bound)), shown);
}

}  // namespace pennywardston
