/*
 * Checks what each source of gold adds to the balance: player taps, spectator taps, income per
 * second, the offline reward and the developer grant. It also checks how cats, costumes and
 * accessories turn into the bonuses behind that income. The balance is a list of digits in base
 * 10000 with the lowest first, so {4000, 2} is 24,000. Expected bonuses are read from the same
 * level chart the game uses, with a row offset for each kind of item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "EconomyScene.h"
#include "game/cats/CatCaching.h"
#include "game/cats/UIManager.h"
#include "game/economy/CatManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/startup/ChartCell.h"
#include "platform/engine/LocalSettings.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Slider.h"
#include "support/GameHarness.h"

namespace {

struct TapCase {
    double goldPerClick;
    float gauge;
    float fever;
    double total;
};

TEST(GoldIncome, TapTotalMultipliesThenRoundsHalfToEven) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    // The last two cases are ties: 5 x 2.5 = 12.5 goes down to 12 and 9 x 1.5 = 13.5 goes up to
    // 14, the even neighbour each time. Rounding halves upwards would give 13 for the first.
    const TapCase cases[] = {{10, 1.2f, 2.5f, 30}, {10, 1.2f, 1.5f, 18}, {5, 1, 2.5f, 12}, {9, 1, 1.5f, 14}};
    for (const TapCase& c : cases) {
        gold.goldPerClick = c.goldPerClick;
        gold.gaugeFigures = c.gauge;
        game.m.catManager->feverFigures = c.fever;
        gold.RefreshTotalGoldPerClick(false);
        EXPECT_EQ(gold.totalGoldPerClick, c.total) << c.goldPerClick << " x " << c.gauge << " x " << c.fever;
    }
}

TEST(GoldIncome, StageTapsAddGoldRaiseTheGaugeAndTakeTheFloatingTextsInTurn) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    gold.goldStorageList = {300};
    gold.goldPerClick = 7;
    std::vector<int> used;
    for (int i = 0; i < 6; ++i) {
        gold.ClickAddGoldPerClick();
        used.push_back(gold.textNumber);
    }
    // Five floating texts are used in turn, starting from index 1 and wrapping to 0 after 4, so
    // the sixth tap takes text 1 again.
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    // Six taps of 7 add 42 to the 300, and each also raises the gauge by 1.
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{342}));
    EXPECT_EQ(gold.goldText->text, "342원");
    EXPECT_EQ(gold.donationBoxSlider->value(), 6);
    EXPECT_TRUE(gold.goldAmountPerClick_Fade[1]->gameObject().activeSelf());
    EXPECT_EQ(gold.goldAmountPerClick_Fade[1]->text, "7원");
}

TEST(GoldIncome, SpectatorTapIgnoresGaugeAndFeverButRaisesTheGauge) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    gold.goldStorageList = {0};
    gold.spectatorGold = 3;
    gold.gaugeFigures = 1.5f;
    game.m.catManager->feverFigures = 2.5f;
    gold.PlusSpectatorFigure(2.5f);
    // 3 x 2.5 = 7.5. The gauge and fever figures were set above 1 so that using either of them
    // would give a different sum.
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{8}));  // 7.5 rounds to even
    EXPECT_EQ(gold.spectatorGold, 3);
    EXPECT_FLOAT_EQ(gold.gaugeFigures, 1.5f);
    EXPECT_EQ(gold.donationBoxSlider->value(), 1);
    // The text this tap used carries the spectator's tint.
    EXPECT_FLOAT_EQ(gold.goldAmountPerClick_Fade[1]->color.g, 0.8705f);
}

TEST(GoldIncome, NoPerSecondGoldDuringTheTutorial) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    gold.goldStorageList = {300};
    gold.stageBonus = 5;
    // While the flag is set the call must add nothing and show no text; after it is cleared the
    // same call pays 300 + 1 + 5 = 306.
    game.m.server->tutorialCheck = true;
    gold.AddGoldPerSecond();
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{300}));
    EXPECT_FALSE(gold.goldAmountPerSecond_Fade_Text->gameObject().activeSelf());

    game.m.server->tutorialCheck = false;
    gold.AddGoldPerSecond();  // 1 from the bonuses, 5 from the stages
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{306}));
    EXPECT_TRUE(gold.goldAmountPerSecond_Fade_Text->gameObject().activeSelf());
}

TEST(GoldIncome, OfflineRewardThroughTheAdIsDoubled) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    gold.goldStorageList = {0};
    // 20 a second for 600 s makes 12,000. Through the ad it is paid as 24,000, and the pending
    // amount goes to zero so that it cannot be collected twice.
    gold.calculateMultiplication(20, 600);
    EXPECT_EQ(gold.offlineRewardGold, 12000);
    gold.GetOffLineReward(true);
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{4000, 2}));
    EXPECT_EQ(gold.offlineRewardGold, 0);
}

TEST(GoldIncome, DeveloperGoldFillsTheHighDigits) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    gold.goldStorageList = {300};
    game.m.fishManager->fish = 1;
    gold.AddTestGold();
    // The grant only fills in digits the balance does not have yet: {300} gains 999 and 99, a
    // second grant changes nothing, and {1, 2} keeps its 2 and gains only the 99.
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{300, 999, 99}));
    EXPECT_EQ(game.m.fishManager->fish, 1 + 9999);
    EXPECT_TRUE(game.m.uIManager->popUp->activeSelf());  // with the reward popup
    gold.AddTestGold();
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{300, 999, 99}));
    gold.goldStorageList = {1, 2};
    gold.AddTestGold();
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{1, 2, 99}));
}

TEST(GoldIncome, OnlyTheLeadCatGivesBonusOne) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    // A stale value, to show that the bonus is computed afresh and not added to the old one.
    gold.catBonus = 3;
    gold.CalculateCatBonus();
    EXPECT_EQ(gold.catBonus, 1);
    EXPECT_EQ(gold.fixedGold, 0u);
}

TEST(GoldIncome, CatsOnTheStageRaiseThePerSecondGold) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    CatCaching& cats = *game.m.catCaching;
    const nlohmann::json& levels = game.m.server->levelData;
    constexpr int kNormalCat = 1;
    constexpr int kPremiumCat = 58;
    ASSERT_EQ(chart::Text(game.m.server->catData, kNormalCat, "Cat_type"), "Normal");
    ASSERT_EQ(chart::Text(game.m.server->catData, kPremiumCat, "Cat_type"), "Premium");
    cats.holdingCat = {0, kNormalCat, kPremiumCat};
    cats.catMap["c0"].level = 2;
    cats.catMap["c1"].level = 3;
    cats.catMap["c58"].level = 1;
    // Cat 0, the lead cat, is not in the layout, yet its level still counts; the two other cats
    // count through their stage slots.
    cats.catLayout = {kNormalCat, -1, kPremiumCat, -1, -1, -1};
    gold.CalculateCatBonus();
    // The lead cat's row gives a whole-number share; Normal cats read from row 11 on, Premium from 17.
    const float bonus = static_cast<float>(chart::Int(levels, 2, "Level_Gold_Per") + 1) +
                        chart::Float(levels, 3 + 11, "Level_Gold_Per") + chart::Float(levels, 1 + 17, "Level_Gold_Per");
    EXPECT_FLOAT_EQ(gold.catBonus, bonus);
    EXPECT_EQ(gold.fixedGold, chart::UInt(levels, 2, "Level_Gold") + chart::UInt(levels, 14, "Level_Gold") +
                                  chart::UInt(levels, 18, "Level_Gold"));
    // Only the bonus is rounded; the fixed gold is whole already and is added afterwards.
    EXPECT_EQ(gold.goldPerSecond, std::nearbyint(bonus) + gold.fixedGold);
}

TEST(GoldIncome, WornItemsThatAreNotOwnedAreTakenOff) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    CatCaching& cats = *game.m.catCaching;
    const nlohmann::json& levels = game.m.server->levelData;
    cats.holdingCostume = {2};
    cats.costumeMap["c2"].level = 1;
    cats.costumeLayout = {2, 5, -1, -1, -1, -1, -1};
    // The return value tells whether something was taken off. Item 5 is not among the held
    // costumes, so its slot becomes -1, while the owned item 2 stays.
    EXPECT_TRUE(gold.CalculateCostumeBonus());
    EXPECT_EQ(cats.costumeLayout, (std::vector<int>{2, -1, -1, -1, -1, -1, -1}));
    EXPECT_FLOAT_EQ(gold.costumeBonus, chart::Float(levels, 1 + 28, "Level_Gold"));

    // Every slot dressed in owned accessories: nothing to take off.
    cats.holdingAccessory = {4};
    cats.accessoryMap["a4"].level = 2;
    cats.accessoryLayout = std::vector<int>(7, 4);
    EXPECT_FALSE(gold.CalculateAccBonus());
    // All seven slots hold accessory 4 at level 2, so its row 41 counts seven times on top of a
    // base of 1. Once nothing is owned, only that base remains.
    EXPECT_FLOAT_EQ(gold.accBonus, 1 + 7 * chart::Float(levels, 2 + 39, "Level_Gold_Per"));
    cats.holdingAccessory = {};
    EXPECT_TRUE(gold.CalculateAccBonus());
    EXPECT_EQ(cats.accessoryLayout, std::vector<int>(7, -1));
    EXPECT_FLOAT_EQ(gold.accBonus, 1);
}

// The test gold is for developers: a debug build shows its button only when the device settings
// ask for the developer tools, and a release build never does.
TEST(GoldIncome, TestGoldButtonNeedsTheDeveloperSetting) {
    constexpr const char* kButton = "Canvas/Popups/SettingPopup/TestGoldButton";
    {
        GameHarness plain;
        EXPECT_EQ(plain.Find(kButton), nullptr);
        // Scripts reach it all the same.
        GoldManager& gold = *FindGameManagers(plain.scene()).goldManager;
        gold.goldStorageList = {300};
        plain.Invoke("GoldManager.AddTestGold");
        EXPECT_EQ(gold.goldStorageList, (std::vector<float>{300, 999, 99}));
    }
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("pawstreet-developer-tools-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::UseRoot(dir);
    // The setting is stored before the harness starts on the same directory, so it is there when
    // the scene is set up.
    engine::LocalSettings::SetString("DeveloperTools", "True");
    {
        GameHarness game({.dataDir = dir});
#ifdef NDEBUG
        EXPECT_EQ(game.Find(kButton), nullptr);
#else
        GameManagers m = FindGameManagers(game.scene());
        m.goldManager->goldStorageList = {300};
        // The button sits inside the settings popup, which has to be open before it can be tapped.
        m.uIManager->ActiveSetting();
        game.Tap(kButton);
        EXPECT_EQ(m.goldManager->goldStorageList, (std::vector<float>{300, 999, 99}));
#endif
    }
    // Removed only after the inner block has ended and the harness using the directory is gone.
    std::filesystem::remove_all(dir);
}

}  // namespace
