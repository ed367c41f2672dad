/*
 * Plays the world map: opening a pin's popup, buying the next map, moving to one already open and
 * closing the map again. ActiveMapSettingPopup remembers the tapped map, and PurchaseMap then acts
 * on that number, so the popup call has to come first. What PurchaseMap does depends on three
 * levels: the highest open map, the map the band stands on and the mission level. Map numbers
 * start at 1, while chart rows and object lists start at 0. The highest map and the remembered pin
 * are static, so the fixture sets them again for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/UIManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/CutScene.h"
#include "game/progress/Mission.h"
#include "game/scene/GameManagers.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "support/GameHarness.h"
#include "support/ShippedCharts.h"

namespace {

const engine::Color kGrey{0.6f, 0.6f, 0.6f, 1};

// The world map after a start-up: charts loaded, the player's map and mission levels set.
class MapManagerTest : public testing::Test {
protected:
    void SetUp() override {
        m = FindGameManagers(game.scene());
        // The start-up sets the map levels from the player's rows: the tests set theirs after it.
        ASSERT_TRUE(game.FinishStartUp());
        LoadShippedCharts(*m.server);
        // The two statics below outlive a scene, so values left by an earlier test in the same
        // process are overwritten here.
        map = m.mapManager;
        MapManager::mapLevel = 1;
        MapManager::currentActivePopupMapNum = 0;
    }
    void TearDown() override { MapManager::mapLevel = 1; }

    // Leaving out the current map puts the band on the highest open one. StartMapManager comes
    // last so that it sets the map up from the levels just assigned.
    void Player(int mapLevel, int missionLevel, int currentMap = 0) {
        MapManager::mapLevel = mapLevel;
        map->currentMap = currentMap == 0 ? mapLevel : currentMap;
        m.mission->missionLevel = missionLevel;
        map->StartMapManager();
    }
    engine::GameObject& InfoPopup() { return *map->mapInfo.mapInfoPopupRectTr; }
    engine::GameObject& BuyButton() { return map->mapInfo.buttonImage->gameObject(); }
    std::string StageName(int n) { return chart::Text(m.server->stageData, n - 1, "Stage_Name"); }
    bool Shown(int n) { return map->maps[static_cast<std::size_t>(n - 1)]->activeSelf(); }
    engine::SpriteId Marker(int n) { return map->MapLocations[static_cast<std::size_t>(n - 1)]->sprite; }

    GameHarness game;
    GameManagers m;
    MapManager* map = nullptr;
};

TEST_F(MapManagerTest, NextMapWaitsForTheMissionLevelThenShowsItsPrice) {
    // Map n opens for sale at mission level n, so at level 1 the popup for map 2 names stage 1 as
    // the one still to be cleared.
    Player(1, 1);
    map->ActiveMapSettingPopup(2);
    EXPECT_TRUE(InfoPopup().activeSelf());
    EXPECT_EQ(map->mapInfo.mapInfoTitle->text, StageName(2));
    EXPECT_EQ(map->mapInfo.buttonText->text, "1단계 미션 클리어 시 해금");
    EXPECT_EQ(map->mapInfo.buttonImage->color, kGrey);
    // The button has two contents: child 0 holds the locked notice and child 1 the price. Exactly
    // one of them is shown.
    EXPECT_TRUE(BuyButton().GetChild(0)->activeSelf());
    EXPECT_FALSE(BuyButton().GetChild(1)->activeSelf());

    m.mission->missionLevel = 2;
    map->ActiveMapSettingPopup(2);
    EXPECT_EQ(map->mapInfo.buttonImage->color, engine::Color::White());
    EXPECT_FALSE(BuyButton().GetChild(0)->activeSelf());
    EXPECT_TRUE(BuyButton().GetChild(1)->activeSelf());
    EXPECT_EQ(map->mapInfo.mapNeedAmoutImage->sprite, map->mapNeedSprite[1]);  // a gold price
}

TEST_F(MapManagerTest, TheButtonBeforeAnyPinWasTappedDoesNothing) {
    Player(3, 5, 2);
    // Zero stands for no pin tapped yet. It must not be used as a map number, because the lists
    // are read at number minus one.
    MapManager::currentActivePopupMapNum = 0;
    map->PurchaseMap();
    EXPECT_EQ(map->currentMap, 2);
    EXPECT_EQ(MapManager::mapLevel, 3);
    EXPECT_TRUE(Shown(2));
}

TEST_F(MapManagerTest, MapsFurtherAheadAreRefusedOrSendThePlayerToTheMissions) {
    // Mission level 4 is enough for map 4, but map 3 has not been bought, so the refusal names the
    // previous map and the button leads nowhere.
    Player(2, 4);
    map->ActiveMapSettingPopup(4);
    EXPECT_EQ(map->mapInfo.buttonText->text, "이전 맵 구매 필요");
    map->PurchaseMap();
    EXPECT_EQ(MapManager::mapLevel, 2);
    EXPECT_EQ(map->currentMap, 2);
    EXPECT_FALSE(m.mission->MissionPopup->activeSelf());

    // Now the mission level is what is lacking, and the same button closes the info popup and
    // opens the missions instead.
    m.mission->missionLevel = 3;
    map->ActiveMapSettingPopup(4);
    EXPECT_EQ(map->mapInfo.buttonText->text, "3단계 미션 클리어 시 해금");
    map->PurchaseMap();
    EXPECT_TRUE(m.mission->MissionPopup->activeSelf());
    EXPECT_TRUE(m.mission->missionBG->activeSelf());
    EXPECT_FALSE(InfoPopup().activeSelf());
    EXPECT_EQ(MapManager::mapLevel, 2);
}

TEST_F(MapManagerTest, InfoPopupDescribesWhatTheMapBrings) {
    Player(1, 1);
    struct Case {
        int map;
        bool moreCatsLine;
        engine::Vector2 size;
    };
    // Map 4 brings no further cats, so that line is hidden and the popup is shorter: 797.7 against
    // 843.25.
    for (const Case& c : {Case{3, true, {612, 843.25f}}, Case{4, false, {612, 797.7f}}}) {
        SCOPED_TRACE(c.map);
        map->ActiveMapSettingPopup(c.map);
        EXPECT_EQ(map->mapInfo.ContentTexts[0]->gameObject().activeSelf(), c.moreCatsLine);
        EXPECT_EQ(InfoPopup().transform.sizeDelta.x, c.size.x);
        EXPECT_EQ(InfoPopup().transform.sizeDelta.y, c.size.y);
        EXPECT_EQ(map->mapInfo.ContentTexts[1]->text,
                  "관중 고양이 최대 " + std::to_string(chart::Int(m.server->stageData, c.map - 1, "Max_Spectator")) +
                      "마리 등장");
    }
    // The preview starts at the first tool the map opens, three of each kind.
    int first = 0;
    while (chart::Text(m.server->buskingItemData, first, "Item_Open_Stage") != "4") ++first;
    // The nine icons form three groups: 0 to 2 microphones, 3 to 5 stages, 6 to 8 donation boxes.
    // All three lists are read at the same tool rows. The popup still shows map 4, the last case
    // of the loop.
    const std::vector<engine::Image*>& icons = map->mapInfo.buskingToolIcons;
    for (int k = 0; k < 3; ++k) {
        const auto at = static_cast<std::size_t>(first + k);
        EXPECT_EQ(icons[static_cast<std::size_t>(k)]->sprite, m.upgradeManager->micIcons[at]);
        EXPECT_EQ(icons[static_cast<std::size_t>(3 + k)]->sprite, m.upgradeManager->catStages[at]);
        EXPECT_EQ(icons[static_cast<std::size_t>(6 + k)]->sprite, m.upgradeManager->donationBoxs[at]);
    }
}

TEST_F(MapManagerTest, FishPriceOpensTheNextMapAndMovesTheBandThere) {
    // Map 5 is sold for fish.
    ASSERT_EQ(chart::Text(m.server->stageData, 4, "Stage_Open_Buy_Type"), "Fish");
    const int price = chart::Int(m.server->stageData, 4, "Stage_Open_Buy_Price");
    Player(4, 5);
    m.fishManager->fish = price - 1;
    map->ActiveMapSettingPopup(5);
    EXPECT_EQ(map->mapInfo.mapNeedAmout->text, chart::Text(m.server->stageData, 4, "Stage_Open_Buy_Price"));
    EXPECT_EQ(map->mapInfo.mapNeedAmoutImage->sprite, map->mapNeedSprite[0]);
    map->PurchaseMap();
    EXPECT_EQ(MapManager::mapLevel, 4);  // one fish short: nothing changes
    EXPECT_EQ(m.fishManager->fish, price - 1);

    // The popup stayed open on map 5 after the refusal, so the purchase can be repeated without
    // tapping the pin again.
    m.fishManager->fish = price + 100;
    map->PurchaseMap();
    EXPECT_EQ(MapManager::mapLevel, 5);
    EXPECT_EQ(map->currentMap, 5);
    EXPECT_FALSE(InfoPopup().activeSelf());
    EXPECT_TRUE(Shown(5));
    EXPECT_FALSE(Shown(4));
    EXPECT_EQ(map->PreMap, map->maps[4]);
    EXPECT_EQ(map->CurrentMapName->text, StageName(5));
    // Moving also loads the new map's spectator limits, from row 4 for map 5.
    EXPECT_EQ(m.catCaching->maxCatNumber, chart::Int(m.server->stageData, 4, "Max_Spectator"));
    EXPECT_EQ(m.catCaching->SpectatorTouchCounter, chart::Int(m.server->stageData, 4, "Spectator_Touch_Counter"));
    // Sprite 0 marks the map the band has moved to; map 6 ahead of it has sprite 1.
    EXPECT_EQ(Marker(5), map->MapLocationSprites[0]);
    EXPECT_EQ(Marker(6), map->MapLocationSprites[1]);
    EXPECT_TRUE(m.cutScene->bPurchaseCheck);
    for (engine::GameObject* mark : map->buskingToolNewIcons) EXPECT_TRUE(mark->activeSelf());
}

TEST_F(MapManagerTest, TravelToAnOpenMapChangesOnlyTheCurrentMap) {
    Player(5, 6);
    m.server->titleBG->SetActive(false);  // the game is running: moving plays the map's tune
    map->ActiveMapSettingPopup(2);
    EXPECT_TRUE(map->mapSettingPopup->activeSelf());
    EXPECT_EQ(map->mapSettingMapName->text, StageName(2));
    EXPECT_EQ(map->mapSettingMapContent->text, chart::Text(m.server->stageData, 1, "Stage_Explain"));
    EXPECT_TRUE(map->replayIcon->activeSelf());
    // On a map that is already open the same call moves the band and sells nothing, so the highest
    // map stays at 5.
    map->PurchaseMap();
    EXPECT_EQ(map->currentMap, 2);
    EXPECT_EQ(MapManager::mapLevel, 5);
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(5));
    EXPECT_FALSE(map->mapSettingPopup->activeSelf());
    // Map 2 plays the tune at index 1.
    EXPECT_EQ(m.soundManger->backGroundSound->clip, m.soundManger->backGroundSoundSource[1]);
    EXPECT_EQ(m.setEquipment->first, m.setEquipment->CatEquipmentShadows[0]);

    map->ActiveMapSettingPopup(1);
    EXPECT_FALSE(map->replayIcon->activeSelf());
}

TEST_F(MapManagerTest, PinsFollowTheMissionLevel) {
    struct Case {
        int missionLevel;
        int shownPins;  // pins 0 .. shownPins - 1 are shown, all but the last unlocked
    };
    for (const Case& c : {Case{2, 2}, Case{4, 4}, Case{10, 9}}) {
        SCOPED_TRACE(c.missionLevel);
        map->SetLevel(c.missionLevel);
        for (int i = 0; i < c.shownPins; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_TRUE(map->MapPopups[at]->activeSelf()) << i;
            // The last of the checked pins is the locked one and has no chat tail. At mission
            // level 4 that means pins 0 to 2 are open and pin 3 is locked.
            EXPECT_EQ(map->Locks[at]->activeSelf(), i == c.shownPins - 1) << i;
            EXPECT_EQ(map->chatTails[at]->activeSelf(), i < c.shownPins - 1) << i;
        }
    }
}

TEST_F(MapManagerTest, AfterTheLastMapEveryPinIsAnOpenMap) {
    Player(10, 10, 3);
    EXPECT_TRUE(Shown(3));
    EXPECT_EQ(Marker(10), map->MapLocationSprites[1]);
    for (int n = 1; n <= MapManager::mMaxMapLevel; ++n) {
        // Hidden before every tap, so a popup left open by the previous pin cannot satisfy the
        // check.
        map->mapSettingPopup->SetActive(false);
        map->ActiveMapSettingPopup(n);
        EXPECT_TRUE(map->mapSettingPopup->activeSelf()) << n;
        EXPECT_FALSE(InfoPopup().activeSelf()) << n;
    }
    for (int n = 1; n <= MapManager::mMaxMapLevel; ++n)
        EXPECT_EQ(map->locationNames[static_cast<std::size_t>(n - 1)]->text, StageName(n));
}

TEST_F(MapManagerTest, ClosingTheMapSlidesItOutAndLeavesTheMenusFree) {
    UIManager& ui = *m.uIManager;
    engine::GameObject& worldMap = *ui.mapPopUp;
    Player(2, 3);
    ui.ActiveMapPopup();
    map->ActiveMapSettingPopup(1);
    map->CloseMapUI();
    // The small popup goes at once, but the world map stays active until its slide ends, and
    // isAnimationPlay is set for that time.
    EXPECT_FALSE(map->mapSettingPopup->activeSelf());
    EXPECT_TRUE(worldMap.activeSelf());  // still sliding
    EXPECT_TRUE(ui.isAnimationPlay);
    game.Advance(0.5);
    EXPECT_FALSE(worldMap.activeSelf());
    EXPECT_LE(worldMap.transform.localPosition.x, -1250);
    EXPECT_FALSE(ui.isAnimationPlay);

    // Opened again, it stands in place.
    ui.ActiveMapPopup();
    game.Frames(1);
    // The slide ended at -1250 or beyond, so reopening has to bring the position back to 0 or the
    // map would stay out of view.
    EXPECT_EQ(worldMap.transform.localPosition.x, 0);

    // Buying a map with the world map already closed has nothing to slide: the menus stay free.
    map->CloseMapUI();
    game.Advance(0.5);
    m.fishManager->fish = 0;
    m.goldManager->goldStorageList = {9999, 9999, 9999, 9999};
    map->ActiveMapSettingPopup(3);
    // The purchase closes the world map as well. With no slide to run, nothing would clear the
    // animation flag later, so it must not be set here.
    map->PurchaseMap();
    ASSERT_EQ(MapManager::mapLevel, 3);
    EXPECT_FALSE(ui.isAnimationPlay);
}

TEST_F(MapManagerTest, BuyingMapTwoWithGoldSavesItAndMakesRoomForFiveCats) {
    // Pins the price in the chart, since the digits expected below are worked out from it.
    ASSERT_EQ(chart::Text(m.server->stageData, 1, "Stage_Open_Buy_Price"), "2000000");
    Player(1, 2);
    m.goldManager->goldStorageList = {0, 0, 1};  // 100,000,000
    map->ActiveMapSettingPopup(2);
    EXPECT_EQ(map->mapInfo.mapNeedAmout->text, "200만원");
    map->PurchaseMap();
    EXPECT_EQ(MapManager::mapLevel, 2);
    EXPECT_EQ(map->currentMap, 2);
    // The price 2,000,000 is {0, 200}. The middle digit borrows from the top, 0 - 200 + 10000 =
    // 9800, and the top zero is kept, which leaves 98,000,000.
    EXPECT_EQ(m.goldManager->goldStorageList, (std::vector<float>{0, 9800, 0}));
    EXPECT_EQ(m.gaugeManager->ReturnMapCatLimit(), 5);
    // Gives the save time to reach the backend before its rows are read.
    game.Advance(1);
    const nlohmann::json upgrade = game.host()->backend().DumpMyRows()["upgrade"];
    EXPECT_EQ(upgrade["map_Level"], 2);
    EXPECT_EQ(upgrade["currentMap"], 2);
}

}  // namespace
