/*
 * Formats an amount under the narrowest dollar mask that a ladder, built once on first use, picks
 * for it.
 */
#include "payments/dollar_ladder.h"

#include "base/mask_ladder.h"
#include "base/picture_format.h"

namespace pennywardston {

namespace {

const MaskLadder& dollarLadder() {
    // Three thresholds part four masks; an amount equal to a threshold stays under the narrower
    // mask.
    static const MaskLadder ladder({static_cast<double>(9.999f), static_cast<double>(99.999f),
                                    static_cast<double>(999.999f)},
                                   {"$#.##", "$##.##", "$###.##", "$####.##"}, MaskLadder::Test::AtMost);
    return ladder;
}

}  // namespace

std::string dollarText(float amount) {
    return PictureFormat::format(dollarLadder().pick(static_cast<double>(amount)), amount);
}

}  // namespace pennywardston
