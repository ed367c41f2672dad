/*
 * Checks the arithmetic and the display of gold amounts kept as base 10000 digits, lowest first.
 * Additions go through GoldManager, while a payment takes two steps in UpgradeManager:
 * ConvertGoldUnit loads the price and CheckAndDecreaseGold compares and subtracts it. Further
 * tables cover the price labels, the unit names and balances whose digits are still above 9999.
 * The balance and the price are written differently: the counter pads its lower part to four
 * places, a price label does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "EconomyScene.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UpgradeManager.h"
#include "platform/engine/Text.h"

namespace {

struct Add {
    double amount;
};
struct Pay {
    std::string price;
};

// One step on a starting balance, with the digits and the counter text expected after it. The paid
// flag matters only for payments.
struct LedgerCase {
    const char* name;
    std::vector<float> balance;
    std::variant<Add, Pay> step;
    std::vector<float> digits;  // the balance afterwards
    std::string text;  // the gold counter afterwards
    bool paid = true;
};

class GoldLedgerTest : public testing::TestWithParam<LedgerCase> {
protected:
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    UpgradeManager& prices = *game.m.upgradeManager;
};

TEST_P(GoldLedgerTest, AddOrPay) {
    const LedgerCase& c = GetParam();
    gold.goldStorageList = c.balance;
    // Shows the starting balance first, since a refused payment must leave the counter as it was.
    gold.RefreshGold();
    if (const Add* add = std::get_if<Add>(&c.step)) {
        gold.ConvertToSuitably(add->amount);
    } else {
        // The price has to be loaded first, because the payment call takes no argument and works
        // on the digits left by this one.
        prices.ConvertGoldUnit(std::get<Pay>(c.step).price);
        EXPECT_EQ(prices.CheckAndDecreaseGold(), c.paid);
    }
    EXPECT_EQ(gold.goldStorageList, c.digits);
    EXPECT_EQ(gold.goldText->text, c.text);
}

// Borrowing: {50, 1} is 10,050, and paying 9,999 gives 50 - 9999 + 10000 = 51 with 1 - 1 = 0 above
// it. That top zero stays until the next addition trims it. Paying 100 from {51, 0} would push the
// top digit to -1, so it is refused and the balance stays. The cap applies to the added amount and
// not to the sum: 1 plus the capped 1e30 ends in 1616, one above the 1615 of the largest 64-bit
// value. Text shows at most the two highest units.
const LedgerCase kLedgerCases[] = {
    {"NewPlayerEarnsTenThousand", {300}, Add{9750}, {50, 1}, "1만0050원"},
    {"NineCharacterAddition", {50, 1}, Add{123456789}, {6839, 2346, 1}, "1억2346만원"},
    {"PaymentBorrowsFromTheNextDigit", {6839, 2346, 1}, Pay{"50,000"}, {6839, 2341, 1}, "1억2341만원"},
    {"PaymentKeepsTheTopZero", {50, 1}, Pay{"9999"}, {51, 0}, "51원"},
    {"NextAdditionTrimsTheTopZero", {51, 0}, Add{1}, {52}, "52원"},
    {"RefusedWhenTheTopWouldGoNegative", {51, 0}, Pay{"100"}, {51, 0}, "51원", false},
    {"RefusedWhenThePriceHasMoreDigits", {51}, Pay{"10000"}, {51}, "51원", false},
    {"PayingEverythingShowsZero", {6839, 2341, 1}, Pay{"123416839"}, {0, 0, 0}, "0원"},
    {"AdditionAfterZeroStartsAfresh", {0, 0, 0}, Add{7}, {7}, "7원"},
    {"FourCharacters", {0}, Add{1234}, {1234}, "1234원"},
    {"FiveCharacters", {0}, Add{12345}, {2345, 1}, "1만2345원"},
    {"EightCharacters", {0}, Add{12345678}, {5678, 1234}, "1234만5678원"},
    {"FractionDropped", {0}, Add{99.99}, {99}, "99원"},
    {"CarryOfNineteenThousand", {9999}, Add{9999}, {9998, 1}, "1만9998원"},
    {"CarryRunsThroughEveryDigit", {9999, 9999, 9999}, Add{1}, {0, 0, 0, 1}, "1조0000억원"},
    {"BelowTwoTo64", {0}, Add{18446744073709549568.0}, {9568, 954, 737, 6744, 1844}, "1844경6744조원"},
    {"TwoTo64IsCappedAtItsLargestBelow", {0}, Add{18446744073709551616.0}, {1615, 955, 737, 6744, 1844},
     "1844경6744조원"},
    {"FarAboveTwoTo64", {1}, Add{1e30}, {1616, 955, 737, 6744, 1844}, "1844경6744조원"},
    {"NegativeAddsNothing", {5}, Add{-3}, {5}, "5원"},
    {"TwelveDigitsNameTheKoreanUnits", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, Add{0},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, "3M0000극원"},
    {"FiveDigitsShowTheTwoHighest", {12, 5}, Add{0}, {12, 5}, "5만0012원"},
    {"HundredMillionsAndTenThousands", {0, 12, 5}, Add{0}, {0, 12, 5}, "5억0012만원"},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ledger, GoldLedgerTest, testing::ValuesIn(kLedgerCases),
                         [](const testing::TestParamInfo<LedgerCase>& each) { return std::string(each.param.name); });

struct PriceCase {
    const char* price;
    std::vector<int> digits;
    const char* text;
};

class PriceTextTest : public testing::TestWithParam<PriceCase> {
protected:
    EconomyScene game;
};

TEST_P(PriceTextTest, LoadsAndShows) {
    UpgradeManager& prices = *game.m.upgradeManager;
    // A label outside any scene is enough, as the conversion only needs somewhere to write the
    // text.
    engine::Text label;
    prices.ConvertGoldUnit(GetParam().price);
    EXPECT_EQ(prices.temps, GetParam().digits);
    prices.ConvertToSuitably(&label);
    EXPECT_EQ(label.text, GetParam().text);
}

// Commas and outer spaces are ignored, and a text that is not a plain whole number counts as 0.
// Lower digits are written without padding and left out when zero: 10200 is {200, 1} and reads
// 1만200원, while 10000 reads just 1만원.
INSTANTIATE_TEST_SUITE_P(PriceForm, PriceTextTest,
                         testing::Values(PriceCase{"500", {500}, "500원"}, PriceCase{"0", {0}, "0원"},
                                         PriceCase{"12,000", {2000, 1}, "1만2000원"},
                                         PriceCase{" 10200 ", {200, 1}, "1만200원"},
                                         PriceCase{"10000", {0, 1}, "1만원"},
                                         PriceCase{"300,000,000", {0, 0, 3}, "3억원"},
                                         PriceCase{"350000000", {0, 5000, 3}, "3억5000만원"},
                                         PriceCase{"203000000", {0, 300, 2}, "2억300만원"},
                                         PriceCase{"1.5e3", {0}, "0원"}));

TEST(GoldUnitNames, KoreanThenLetters) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    // Units 1 to 12 are Korean; from 13 on the letters are counted from A as 1, so 13 is M. Two
    // letters count in 26s: AA is 26 + 1 = 27, BA is 2 x 26 + 1 = 53 and ZZ is 26 x 26 + 26 = 702,
    // the last one with a name.
    const std::pair<int, const char*> units[] = {{1, "원"},  {2, "만"},  {12, "극"},  {13, "M"},   {26, "Z"},
                                                 {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, ""}};
    for (const auto& [unit, name] : units) EXPECT_EQ(gold.ReturnCountryUnit(unit), name) << unit;
    EXPECT_EQ(gold.UintNumberToString(1), "A");
    EXPECT_EQ(gold.UintNumberToString(12), "L");
    // Both directions must agree over the full range of one and two letters. Longer or empty names
    // give 0, which no valid name does.
    for (int n = 1; n <= 702; ++n) ASSERT_EQ(gold.UintStringToNumber(gold.UintNumberToString(n)), n);
    EXPECT_EQ(gold.UintStringToNumber("AA"), 27);
    EXPECT_EQ(gold.UintStringToNumber("ZZ"), 702);
    EXPECT_EQ(gold.UintStringToNumber("ABC"), 0);
    EXPECT_EQ(gold.UintStringToNumber(""), 0);
}

// Digits loaded from the table, or raised by the tutorial's grant, are shown before the next
// addition normalises them: the four places are a minimum, never a cut.
TEST(GoldBalanceText, DigitsNotYetNormalisedShowWhole) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    // {12345, 3} would normalise to 42,345 but is shown as it is stored. In the last case the
    // lowest digit, 7, is missing because only the two highest are written.
    const std::pair<std::vector<float>, const char*> cases[] = {
        {{12345}, "12345원"}, {{12345, 3}, "3만12345원"}, {{7, 10001, 2}, "2억10001만원"}};
    for (const auto& [digits, text] : cases) {
        gold.goldStorageList = digits;
        gold.RefreshGold();
        EXPECT_EQ(gold.goldText->text, text);
    }
}

TEST(GoldAffordability, CheckGoldNeverChangesTheBalance) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    UpgradeManager& prices = *game.m.upgradeManager;
    gold.goldStorageList = {50, 1};
    prices.ConvertGoldUnit("9999");
    EXPECT_TRUE(prices.CheckGold());
    // The subtraction is tried on a copy, 10,050 - 9,999 = 51 with its top zero kept, while the
    // real balance stays at {50, 1}.
    EXPECT_EQ(prices.tempsCopy, (std::vector<float>{51, 0}));
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{50, 1}));
}

}  // namespace
