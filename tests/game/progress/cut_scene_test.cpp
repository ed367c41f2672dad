/*
 * Pages through the picture stories of the maps and checks where they start, stop and lead when
 * closed. The story is chosen by a static map number that has to be set before the popup is
 * opened; opening always begins at the first picture.
 */
#include <gtest/gtest.h>

#include "game/economy/MapManager.h"
#include "game/progress/CutScene.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "platform/engine/Engine.h"

namespace {

class CutSceneTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterGameScenes(engine);
        ASSERT_TRUE(engine.LoadSceneNow(kMainScene));
        cut = FindGameManagers(*engine.scene()).cutScene;
        // The popup is found as the grandparent of the picture, so moving the picture in the scene
        // tree would break these checks.
        popup = cut->cutSceneImage->gameObject().parent()->parent();
    }
    // The map number is static and would otherwise carry over into the next test.
    void TearDown() override { MapManager::currentActivePopupMapNum = 0; }
    bool ArrowOn(int arrow) { return cut->directionArrows[arrow]->color.r == 1; }

    engine::Engine engine;
    CutScene* cut = nullptr;
    engine::GameObject* popup = nullptr;
};

TEST_F(CutSceneTest, OnlyMapsTwoToTenHaveAStory) {
    for (int map : {0, 1, 11}) {
        MapManager::currentActivePopupMapNum = map;
        cut->ActiveCutScenePopup();
        EXPECT_FALSE(popup->activeSelf()) << map;
    }
    // Stories begin with map 2, so the index is the map number less two: map 10 shows entry 8, map
    // 3 entry 1.
    MapManager::currentActivePopupMapNum = 10;
    cut->ActiveCutScenePopup();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(cut->cutSceneImage->sprite, cut->cutSceneImages[8].CutSceneSprites[0]);
}

TEST_F(CutSceneTest, ArrowsStopAtTheFirstAndLastPicture) {
    MapManager::currentActivePopupMapNum = 3;
    cut->ActiveCutScenePopup();
    EXPECT_FALSE(ArrowOn(0));
    EXPECT_TRUE(ArrowOn(1));
    cut->BackCut();
    EXPECT_EQ(cut->mCurrentCutNum, 0);
    // Five steps are more than this story of four pictures has, so the number must stop at 3, the
    // last index.
    for (int i = 0; i < 5; ++i) cut->NextCut();
    EXPECT_EQ(cut->mCurrentCutNum, 3);
    EXPECT_EQ(cut->cutSceneImage->sprite, cut->cutSceneImages[1].CutSceneSprites[3]);
    EXPECT_TRUE(ArrowOn(0));
    EXPECT_FALSE(ArrowOn(1));
    cut->BackCut();
    EXPECT_TRUE(ArrowOn(1));
    for (int i = 0; i < 5; ++i) cut->BackCut();
    EXPECT_EQ(cut->mCurrentCutNum, 0);
    EXPECT_FALSE(ArrowOn(0));
    // Opening again starts over.
    cut->NextCut();
    cut->ActiveCutScenePopup();
    EXPECT_EQ(cut->mCurrentCutNum, 0);
}

TEST_F(CutSceneTest, OnlyTheStoryAfterBuyingMapTwoLeadsToTheRatingPrompt) {
    MapManager::currentActivePopupMapNum = 3;
    cut->bPurchaseCheck = true;
    cut->ActiveCutScenePopup();
    cut->CloseCutScene();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(cut->bPurchaseCheck);  // not map 2: no prompt, the flag stays

    MapManager::currentActivePopupMapNum = 2;
    cut->ActiveCutScenePopup();
    cut->CloseCutScene();
    EXPECT_FALSE(cut->bPurchaseCheck);
}

}  // namespace
