/*
 * Turns the least minimum payment into the figure and the help text shown for it, adding half a
 * cent so that the figure is not below the bound.
 */
#include "newloan/minimum_payment_bound.h"

#include "base/mask_ladder.h"
#include "base/picture_format.h"

namespace pennywardston {

float shownMinimumPayment(float bound) {
    return static_cast<float>(static_cast<Extended>(bound) + static_cast<Extended>(0.005f));
}

std::string minimumPaymentHelp(float bound) {
    // The thresholds are single-precision figures, compared with the single bound.
    static const MaskLadder kDollars({static_cast<double>(9.995f), static_cast<double>(99.995f),
                                      static_cast<double>(999.995f)},
                                     {"$#.##", "$##.##", "$###.##", "$####.##"}, MaskLadder::Test::Below);
    // A bound of 9.996 is not below 9.995, so it takes the two-digit mask, which has room for the
    // shown 10.00.
    return "MUST BE AT LEAST " + PictureFormat::format(kDollars.pick(static_cast<double>(bound)), shownMinimumPayment(bound));
}

}  // namespace pennywardston
