/*
 * Checks that a MaskLadder picks the mask for a value by comparing it with rising thresholds. Both
 * ways of treating a value equal to its threshold are covered, and the picked mask is also run
 * through PictureFormat.
 */
#include "base/mask_ladder.h"

#include <gtest/gtest.h>

#include "base/picture_format.h"

namespace pennywardston {
namespace {

// There is one mask more than there are thresholds; the last one takes whatever lies above
// 999.999.
MaskLadder dollarLadder() {
    return MaskLadder({9.999f, 99.999f, 999.999f}, {"$#.##", "$##.##", "$###.##", "$####.##"},
                      MaskLadder::Test::AtMost);
}

TEST(MaskLadder, DollarLadderPicksTheNarrowestMaskAtEachThreshold) {
    struct Case {
        float value;
        const char* mask;
    };
    const MaskLadder ladder = dollarLadder();
    // Only the first entry names its type: the list's element type is deduced from it, and the
    // later braces follow.
    for (Case c : {Case{-3.0f, "$#.##"}, {0.0f, "$#.##"}, {9.999f, "$#.##"}, {9.9991f, "$##.##"},
                   {10.0f, "$##.##"}, {99.999f, "$##.##"}, {100.0f, "$###.##"},
                   {999.999f, "$###.##"}, {1000.0f, "$####.##"}, {250000.0f, "$####.##"}}) {
        EXPECT_EQ(ladder.pick(c.value), c.mask) << c.value;
    }
}

TEST(MaskLadder, TheDollarSitsAgainstTheDigits) {
    struct Case {
        float amount;
        const char* text;
    };
    const MaskLadder ladder = dollarLadder();
    for (Case c : {Case{5.5f, "$5.50"}, {56.78f, "$56.78"}, {150.75f, "$150.75"},
                   {1234.5f, "$1234.50"}}) {
        // Under the widest mask alone, 56.78 would come out with two blanks after the dollar.
        EXPECT_EQ(PictureFormat::format(ladder.pick(c.amount), c.amount), c.text);
    }
}

TEST(MaskLadder, BelowTestsTheThresholdItselfOnTheNextRung) {
    const MaskLadder ladder({10.0, 100.0}, {" ##", "###", "####"}, MaskLadder::Test::Below);
    EXPECT_EQ(ladder.pick(9.0), " ##");
    // With Below, 10.0 is not below 10.0 and moves up a rung; AtMost would have kept it on " ##".
    EXPECT_EQ(ladder.pick(10.0), "###");
    EXPECT_EQ(ladder.pick(99.0), "###");
    EXPECT_EQ(ladder.pick(100.0), "####");
}

}  // namespace
}  // namespace pennywardston
