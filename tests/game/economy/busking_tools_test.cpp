#include <gtest/gtest.h>

#include <vector>

#include "EconomyScene.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/startup/ChartCell.h"

namespace {

class BuskingToolsTest : public testing::Test {
protected:
    void SetUp() override {
        tools.mikeLevels.assign(31, 0);
        tools.stageLevels.assign(31, 0);
        tools.donationBoxLevels.assign(31, 0);
        tools.mikeLevels[0] = tools.stageLevels[0] = tools.donationBoxLevels[0] = 1;
        MapManager::mapLevel = 1;
        tools.UpgrageManagerStart();
    }
    EconomyScene game;
    UpgradeManager& tools = *game.m.upgradeManager;
    GoldManager& gold = *game.m.goldManager;
};

TEST_F(BuskingToolsTest, BuyingAMicrophoneChargesRowZeroOfItsGrade) {
    // The second microphone (grade F, 3 + 3 a level) is not bought yet: its price is row 0.
    EXPECT_EQ(tools.mikeLevelText[1]->text, "미획득");
    EXPECT_EQ(tools.mikeContentText[1]->text, "-");
    EXPECT_EQ(tools.mikeNeedGoldText[1]->text, "280원");
    gold.goldStorageList = {300};
    tools.ClickUpgradePerClick(1);
    EXPECT_EQ(tools.mikeLevels[1], 1);
    EXPECT_EQ(tools.mikeLevelText[1]->text, "Lv.1");
    EXPECT_EQ(tools.mikeContentText[1]->text, "클릭당 +6원");
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{20}));
    EXPECT_EQ(gold.goldPerClick, (2 + 2) + (3 + 3));
}

TEST_F(BuskingToolsTest, NotEnoughGoldChangesNothing) {
    gold.goldStorageList = {100};
    tools.ClickUpgradePerClick(1);
    EXPECT_EQ(tools.mikeLevels[1], 0);
    EXPECT_EQ(gold.goldStorageList, (std::vector<float>{100}));
}

TEST_F(BuskingToolsTest, ItemsOfMapsNotReachedStayLocked) {
    const nlohmann::json& items = game.m.server->buskingItemData;
    int firstLocked = 0;
    while (chart::Int(items, firstLocked, "Item_Open_Stage") <= 1) ++firstLocked;
    EXPECT_FALSE(tools.mikeLock[firstLocked - 1]->activeSelf());
    EXPECT_TRUE(tools.mikeLock[firstLocked]->activeSelf());
    EXPECT_EQ(UpgradeManager::BottomOffset(*tools.buskingToolLayouts[0]), -(firstLocked * 92.0f + 35));
    tools.UnLockBuskingTools(99);
    EXPECT_EQ(UpgradeManager::BottomOffset(*tools.buskingToolLayouts[0]), -2619);
}

}  // namespace
