#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "EconomyScene.h"
#include "game/cats/UIManager.h"
#include "game/economy/CatManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UpgradeManager.h"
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
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 0, 1}));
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
    gold.AddTestGold();
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{300, 999, 99}));
    gold.AddTestGold();
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{300, 999, 99}));
}

TEST(GoldIncome, OnlyTheLeadCatGivesBonusOne) {
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    gold.catBonus = 3;
    gold.CalculateCatBonus();
    EXPECT_EQ(gold.catBonus, 1);
    EXPECT_EQ(gold.fixedGold, 0u);
}

// The test gold is for developers: a debug build shows its button only when the device settings
// ask for the developer tools, and a release build never does.
TEST(GoldIncome, TestGoldButtonNeedsTheDeveloperSetting) {
    constexpr const char* kButton = "Canvas/Popups/SettingPopup/TestGoldButton";
    {
        GameHarness plain;
        EXPECT_EQ(plain.Find(kButton), nullptr);
    }
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("pawstreet-developer-tools-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::UseRoot(dir);
    engine::LocalSettings::SetString("DeveloperTools", "True");
    {
        GameHarness game({.dataDir = dir});
#ifdef NDEBUG
        EXPECT_EQ(game.Find(kButton), nullptr);
#else
        GameManagers m = FindGameManagers(game.scene());
        m.goldManager->goldStorageList = {300};
        m.uIManager->ActiveSetting();
        game.Tap(kButton);
        EXPECT_EQ(m.goldManager->goldStorageList, (std::vector<float>{300, 999, 99}));
#endif
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
