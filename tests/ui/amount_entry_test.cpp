// A figure read from a file comes out exactly as the amount field makes it when its characters
// are typed one by one: the same single (or double) for every figure, and no figure the field
// would not take.
#include "ui/amount_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/key_script.h"
#include "support/virtual_console.h"
#include "ui/amount_field.h"

namespace pennywardston {
namespace {

using namespace testing::keys;

const AmountFieldUse kPayment = moneyField(19, 66, "$$##,###", "$$##,###.##", 10000.0);
const AmountFieldUse kBalance = moneyField(8, 50, "$$###,###", "$$###,###.##", 100000.0, 0, AmountFieldUse::Width::Double);
const AmountFieldUse kRate = rateField(10, 50, "######", "######.###", 10.0, AmountFieldUse::Point::OnlyFromOne);

// What the field on the screen holds after `typed` and Enter.
double typedOnTheScreen(const std::string& typed, const AmountFieldUse& use) {
    testing::VirtualConsole vc;
    queueKeys(vc.device, typed + kEnter);
    AmountField field(use);
    field.run(vc.console, nullptr);
    return field.value();
}

TEST(AmountEntry, ATypedFigureIsTheFieldsOwnValue) {
    struct Case {
        std::string typed;
        const AmountFieldUse* use;
    };
    const std::vector<Case> cases = {
        {"1050", &kPayment},      {"1050.00", &kPayment}, {"1234.56", &kPayment}, {"902.45", &kPayment},
        {"0.01", &kPayment},      {".99", &kPayment},     {"9999.99", &kPayment}, {"119144.91", &kBalance},
        {"120000", &kBalance},    {"0.1", &kBalance},     {"7.25", &kRate},       {"12.345", &kRate},
        {"1.5", &kRate},          {"9", &kRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<double> value = typedValue(c.typed, *c.use);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, typedOnTheScreen(c.typed, *c.use));
    }
    // Typed, not parsed: the field builds a figure key by key, rounding to a single at each step,
    // which need not be the nearest single to the decimals: 0.12 typed is a step above 0.12f.
    EXPECT_EQ(*typedValue("0.12", kPayment), 0.12000000476837158);
    EXPECT_NE(*typedValue("0.12", kPayment), static_cast<double>(0.12f));
    EXPECT_EQ(*typedValue("1234.56", kPayment), static_cast<double>(static_cast<float>(
                                                      static_cast<double>(static_cast<float>(
                                                          static_cast<double>(1234.0f) + 5.0 / 10.0)) +
                                                      6.0 / 100.0)));
}

TEST(AmountEntry, AFigureTheFieldWouldNotTakeIsNoneWithTheFirstCharacterRefused) {
    using enum TypedAmountFault;
    struct Case {
        std::string typed;
        const AmountFieldUse* use;
        TypedAmountFault fault;
    };
    const std::vector<Case> cases = {
        {"", &kPayment, Nothing},          {"1,050", &kPayment, NotAFigure},  {"$1050", &kPayment, NotAFigure},
        {"10.5.0", &kPayment, SecondPoint}, {"10.555", &kPayment, Decimals},   {"100000", &kPayment, WholeDigits},
        {"-5", &kPayment, NotAFigure},     {"1e3", &kPayment, NotAFigure},    {".5", &kRate, PointBelowOne},
        {"0.5", &kRate, PointBelowOne},    {"7.2505", &kRate, Decimals},      {"105", &kRate, WholeDigits},
        // The first refused counts: a digit past the cap before a letter.
        {"1000000x", &kBalance, WholeDigits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_FALSE(typedValue(c.typed, *c.use).has_value());
        const TypedAmount read = readTypedAmount(c.typed, *c.use);
        EXPECT_FALSE(read.value.has_value());
        EXPECT_EQ(read.fault, c.fault);
    }
}

TEST(AmountEntry, TheLargestFigureAFieldTakesIsItsDigitsAllNines) {
    EXPECT_EQ(largestTypedFigure(kPayment), "99999.99");
    EXPECT_EQ(largestTypedFigure(kBalance), "999999.99");
    EXPECT_EQ(largestTypedFigure(kRate), "99.999");
    EXPECT_EQ(largestTypedFigure(rateField(8, 25, "######", "######.###", 0.0, AmountFieldUse::Point::Always)), "9.999");
    for (const AmountFieldUse* use : {&kPayment, &kBalance, &kRate}) {
        EXPECT_TRUE(typedValue(largestTypedFigure(*use), *use).has_value());
        EXPECT_FALSE(typedValue("9" + largestTypedFigure(*use), *use).has_value());
    }
}

}  // namespace
}  // namespace pennywardston
