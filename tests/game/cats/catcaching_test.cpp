/*
 * Checks how the roster turns stored rows and layouts into figures on stage, worn sprites and
 * waiting-room cells, and how spectators are called onto the street. The roster tests mostly go
 * through Start and then read the scene. The spectator tests skip it and set the limit, the count
 * and the active cats by hand. Where a result depends on chance, they reseed the generator in a
 * loop, so many draws are covered and a failing seed can be repeated.
 */
#include <gtest/gtest.h>

#include "CatsFixture.h"
#include "game/cats/FigureLook.h"
#include "game/economy/GoldManager.h"
#include "platform/engine/Random.h"

namespace {

using Roster = CatsFixture;

TEST_F(Roster, FirstRunOwnsOnlyTheLeadCat) {
    Start({});
    EXPECT_EQ(roster().catMap.size(), 1u);
    EXPECT_EQ(roster().catMap["c0"].level, 1);
    EXPECT_EQ(m.gaugeManager->gaugeMaxLevel, 1);
    // The lead cat stands on stage although catLayout is all -1; it has no stage slot of its own
    // there.
    EXPECT_TRUE(roster().cat[0]->activeSelf());
    for (int n = 1; n < 100; ++n) {
        EXPECT_FALSE(roster().cat[n]->activeSelf()) << n;
        EXPECT_LT(WaitingRoomColor(n).a, 1.0f) << n;  // not owned: drawn faint
        EXPECT_FALSE(OnStageMark(n)) << n;
    }
    EXPECT_TRUE(roster().accessoryMap.empty());
    EXPECT_TRUE(roster().costumeMap.empty());
    EXPECT_FALSE(roster().waitingRoom_costumes[0]->gameObject().activeSelf());
    EXPECT_FALSE(roster().waitingRoom_accessorys[0]->gameObject().activeSelf());
}

// Cat 3 on slot 0 and cat 5 on slot 2; costume 4 (two copies) worn by the lead and cat 3;
// accessory 7 (two copies) on the lead, accessory 16 (one copy) on cat 5, accessory 9 unworn.
CatsFixture::Player Dressed() {
    CatsFixture::Player p;
    p.holdingCat = {0, 3, 5, 8};
    p.catLayout = {3, -1, 5, -1, -1, -1};
    p.catMap = {{"c0", {{"level", 2}, {"progress", 1}}},
                {"c3", {{"level", 1}, {"progress", 2}}},
                {"c5", {{"level", 0}, {"progress", 0}}},
                {"c8", {{"level", 3}, {"progress", 0}}}};
    // This order decides the cells: accessory 7 is in cell 0, 16 in cell 1 and 9 in cell 2.
    p.holdingAccessory = {7, 16, 9};
    p.accessoryMap = {{"a7", {{"count", 2}, {"level", 1}, {"progress", 0}}},
                      {"a16", {{"count", 1}, {"level", 0}, {"progress", 0}}},
                      {"a9", {{"count", 3}, {"level", 0}, {"progress", 0}}}};
    p.holdingCostume = {4};
    p.costumeMap = {{"c4", {{"count", 2}, {"level", 0}, {"progress", 0}}}};
    p.accessoryLayout = {7, -1, -1, 16, -1, -1, -1};
    p.costumeLayout = {4, 4, -1, -1, -1, -1, -1};
    return p;
}

TEST_F(Roster, ReturningPlayerIsLaidOutOnStageAndInTheWaitingRoom) {
    Start(Dressed());
    EXPECT_EQ(roster().catMap["c3"].progress, 2);
    EXPECT_EQ(roster().catMap["c8"].level, 3);
    // The highest level among the owned cats, here cat 8's, not the lead's 2.
    EXPECT_EQ(m.gaugeManager->gaugeMaxLevel, 3);

    // Stage: figures on their slots, in their slot's layer with their equipment.
    for (auto [cat, slot] : {std::pair{3, 0}, std::pair{5, 2}}) {
        engine::GameObject& figure = *roster().cat[cat];
        EXPECT_TRUE(figure.activeSelf()) << cat;
        EXPECT_FLOAT_EQ(figure.transform.localScale.x, 75.1148f);
        EXPECT_FLOAT_EQ(figure.WorldPosition().x, roster().catPoistions[slot]->WorldPosition().x);
        // Layers count from 1, so slot 0 is BackCat1 and slot 2 is BackCat3.
        const std::string layer = "BackCat" + std::to_string(slot + 1);
        EXPECT_EQ(FigureSprite(cat).sortingLayerName, layer);
        for (const char* part : {"Costume", "AccFront", "Accback"})
            EXPECT_EQ(PartSprite(cat, part).sortingLayerName, layer) << cat << part;
        // Opaque grey marks a cat on stage, plain white an owned cat off stage, and a lower alpha
        // one not owned.
        EXPECT_EQ(WaitingRoomColor(cat), (engine::Color{0.55f, 0.55f, 0.55f, 1})) << cat;
        EXPECT_TRUE(OnStageMark(cat)) << cat;
    }
    EXPECT_EQ(WaitingRoomColor(8), engine::Color::White());  // owned, off stage
    EXPECT_FALSE(OnStageMark(8));
    EXPECT_FALSE(roster().cat[8]->activeSelf());

    // Worn sprites: accessory 16 behind the cat, every other accessory in front.
    EXPECT_TRUE(Part(0, "AccFront").activeSelf());
    EXPECT_EQ(PartSprite(0, "AccFront").sprite, roster().accessorys[7]);
    EXPECT_TRUE(Part(5, "Accback").activeSelf());
    EXPECT_FALSE(Part(5, "AccFront").activeSelf());
    EXPECT_EQ(PartSprite(5, "Accback").sprite, roster().accessorys[16]);
    EXPECT_TRUE(Part(3, "Costume").activeSelf());
    EXPECT_EQ(PartSprite(3, "Costume").sprite, roster().costumes[4]);

    // Free copies: owned minus worn; none left greys the cell out.
    EXPECT_EQ(AccessoryCell(0), (Cell{"1", false, false}));
    // Accessory 7 above has 2 owned - 1 worn = 1 left. Accessory 16 has 1 - 1 = 0, so its label
    // hides, the cell greys and the mark shows. Accessory 9 has 3 - 0 = 3, and costume 4 has 2 - 2
    // = 0.
    EXPECT_EQ(AccessoryCell(1), (Cell{"", true, true}));
    EXPECT_EQ(AccessoryCell(2), (Cell{"3", false, false}));
    EXPECT_EQ(CostumeCell(0), (Cell{"", true, true}));
    EXPECT_EQ(roster().waitingRoom_accessorys[1]->sprite, roster().accessorys[16]);
    // Only three accessories are held, so the fourth cell stays hidden.
    EXPECT_FALSE(roster().waitingRoom_accessorys[3]->gameObject().activeSelf());
}

TEST_F(Roster, AWearerWhoseStageSlotIsEmptyDrawsNothing) {
    Player p;
    p.holdingAccessory = {5};
    p.accessoryMap = {{"a5", {{"count", 1}, {"level", 0}, {"progress", 0}}}};
    // Index 2 belongs to stage slot 1, which is empty in the default catLayout. All 100 figures
    // are checked, so the accessory cannot turn up on another cat.
    p.accessoryLayout = {-1, -1, 5, -1, -1, -1, -1};
    Start(p);
    for (int n = 0; n < 100; ++n) EXPECT_FALSE(Part(n, "AccFront").activeSelf()) << n;
}

// Here each value is wrapped in its type: "M" holds a map and "N" a number written as text, so "4"
// has to come out as 4. Start would store plain JSON, so the test fills the fields itself.
TEST_F(Roster, StoredRowsInTheServicesTypedNotationAreRead) {
    CatCaching& r = roster();
    r.holdingCat = {0, 2};
    m.server->itemJson = nlohmann::json::parse(R"({"rows":[{"catMap":{"M":{
        "c0":{"M":{"level":{"N":"4"},"progress":{"N":"3"}}},
        "c2":{"M":{"level":{"N":"1"},"progress":{"N":"0"}}}}}}]})");
    r.StartCatCaching();
    EXPECT_EQ(r.catMap["c0"].level, 4);
    EXPECT_EQ(r.catMap["c0"].progress, 3);
    EXPECT_EQ(r.catMap["c2"].level, 1);
}

TEST_F(Roster, Lookups) {
    // Accessories 2 and 16 go behind the cat. The neighbours 15 and 17 and the ends 0 and 63 guard
    // the limits of that choice.
    for (auto [number, part] : {std::pair{2, "Accback"}, {16, "Accback"}, {0, "AccFront"}, {15, "AccFront"},
                                {17, "AccFront"}, {63, "AccFront"}})
        EXPECT_EQ(roster().ReturnAccLocation(number), part) << number;
    // Both lookups return an index, and the last match wins: 4 is found at 2 in the held list, 9
    // at 3 in the layout. An absent number gives 0, the same result as a match at the first
    // position, so a caller must know beforehand that the item is there.
    roster().holdingAccessory = {4, 9, 4};
    roster().accessoryLayout = {-1, 9, -1, 9, -1, -1, -1};
    EXPECT_EQ(roster().ReturnAccNum(4), 2);  // the last entry
    EXPECT_EQ(roster().ReturnAccNum(9), 1);
    EXPECT_EQ(roster().ReturnAccNum(30), 0);  // not held
    EXPECT_EQ(roster().ReturnAccLayoutNum(9), 3);
    EXPECT_EQ(roster().ReturnAccLayoutNum(4), 0);
}

TEST_F(Roster, TheBoxResultShowsTheWonItem) {
    // Accessories and costumes share the same result widgets. The text row is found by item
    // number, so the order of the table matters.
    roster().ChangeAccessorySprite(16);
    EXPECT_EQ(roster().boxEquipment->sprite, roster().accessorys[16]);
    EXPECT_EQ(roster().boxEquipmentTitle->text, roster().AccData.at(16).at("name"));
    roster().ChangeCostumeSprite(3);
    EXPECT_EQ(roster().boxEquipmentContent->text, roster().CostumeData.at(3).at("explanation"));
}

class Spectators : public CatsFixture {
protected:
    // Counts active cats in both lists, 10 crowd lanes and 2 special cats, so a full street gives
    // 12.
    int ActiveSpectators() {
        int count = 0;
        for (auto* cat : roster().crowdCats) count += cat->activeSelf();
        for (auto* cat : roster().SpecialCats) count += cat->activeSelf();
        return count;
    }
};

TEST_F(Spectators, AFullStreetGetsNobody) {
    roster().maxCatNumber = 3;
    roster().currentSpectatorCount = 3;
    // With a counter of 1, every tap reaches the call for a spectator, so both ways in are tried
    // against the full street.
    roster().SpectatorTouchCounter = 1;
    for (int i = 0; i < 50; ++i) {
        roster().AddSpectator();
        roster().CheckTouchCount();
    }
    EXPECT_EQ(ActiveSpectators(), 0);
}

TEST_F(Spectators, ASearchThatFindsNoFreeLaneEndsAndAddsNobody) {
    // Every lane and both special cats are already out while the count still allows more:
    // every draw (crowd or special) must end without adding anyone.
    for (auto* cat : roster().crowdCats) cat->SetActive(true);
    for (auto* cat : roster().SpecialCats) cat->SetActive(true);
    roster().maxCatNumber = 10;
    // Reset after the activations, because activating a cat raises this count and a full count
    // would end the call before any search.
    roster().currentSpectatorCount = 0;
    // With everyone already active, a count could not reveal a wrongly reused lane; a changed
    // position would.
    const engine::Vector3 before = roster().crowdCats[4]->WorldPosition();
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        roster().AddSpectator();
    }
    EXPECT_EQ(roster().crowdCats[4]->WorldPosition().x, before.x);
}

TEST_F(Spectators, TheSearchDownwardWrapsToTheTopLaneTheMapAllows) {
    // Only lane 3 (maxCatNumber - 1) is free: whatever lane is drawn first, lane 0 included, the
    // search ends there.
    roster().maxCatNumber = 4;
    // Lanes 4 to 9 lie above the limit. From lane 1, for example, the search goes 1, 0, then wraps
    // to 3.
    for (auto* cat : roster().crowdCats) cat->SetActive(true);
    for (auto* cat : roster().SpecialCats) cat->SetActive(true);
    int arrivals = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        // Lane 3 is freed for each seed because the previous one may have filled it, and the count
        // is cleared afterwards.
        roster().crowdCats[3]->SetActive(false);
        roster().currentSpectatorCount = 0;
        roster().AddSpectator();
        arrivals += roster().crowdCats[3]->activeSelf();
        // Either lane 3 was filled, giving 12, or nobody came, giving 11; any other total means a
        // wrong cat was added.
        EXPECT_EQ(ActiveSpectators(), 12 - !roster().crowdCats[3]->activeSelf()) << seed;
    }
    // About 200 × 86 / 101 = 170 arrivals are expected, so 150 leaves room for chance. Special
    // draws add nobody, as both are out.
    EXPECT_GT(arrivals, 150);  // 86 in 101 draws are crowd cats
}

TEST_F(Spectators, ACrowdCatEntersOffAnEdgeWithItsDirection) {
    roster().maxCatNumber = 10;
    for (auto* cat : roster().SpecialCats) cat->SetActive(true);  // only crowd cats can come
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // Clears the street so that the one active cat is the new arrival. crowdCatSpeed is shared
        // by the roster and describes only the latest.
        for (auto* cat : roster().crowdCats) cat->SetActive(false);
        roster().AddSpectator();
        for (auto* cat : roster().crowdCats) {
            if (!cat->activeSelf()) continue;
            // In viewport units the screen spans 0 to 1, so a cat walking right starts a fifth of
            // a width beyond the left edge, and one walking left equally far beyond the right.
            const float x = roster().cam->WorldToViewportPoint(cat->WorldPosition()).x;
            if (roster().crowdCatSpeed == 70)
                EXPECT_NEAR(x, -0.2f, 1e-4) << seed;
            else
                EXPECT_NEAR(x, 1.2f, 1e-4) << seed;
        }
    }
}

TEST_F(Spectators, ASpecialCatIsDrawnJustBehindTheLaneBelowIt) {
    struct Case {
        int lanesAbove;  // crowd lanes standing higher than the special cat
        int expectedBase;
    };
    // Lane i has sorting order 10 (i + 1); below every lane the special cat takes the lowest lane's.
    for (Case c : {Case{0, 10}, Case{4, 50}, Case{10, 100}}) {
        // With four lanes above, lane 4 is the next one below and has order 50, so the special
        // cat's parts take 47, 47, 48 and 49: in front of lane 3 at 40, behind lane 4. Among lanes
        // of equal height, the one with the lowest order counts.
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& lane = *roster().crowdCats[i];
            lane.SetWorldPosition({0, i < c.lanesAbove ? 100.0f : -100.0f, 0});
            // Gives distinct heights from 100 down to 91, so that lane 9, with order 100, is
            // clearly the lowest.
            if (c.lanesAbove == 10) lane.SetWorldPosition({0, 100.0f - i, 0});
        }
        engine::GameObject& gold = *roster().SpecialCats[1];
        // The previous case left this cat active, and one already out is not called again.
        gold.SetActive(false);
        roster().AddSpecialSpectator(true);
        ASSERT_TRUE(gold.activeSelf());
        const int s = c.expectedBase;
        EXPECT_EQ(gold.GetComponent<engine::SpriteRenderer>()->sortingOrder, s - 3) << c.lanesAbove;
        EXPECT_EQ(gold.GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder, s - 3);
        EXPECT_EQ(gold.GetChild(1)->GetComponent<engine::SpriteRenderer>()->sortingOrder, s - 2);
        EXPECT_EQ(gold.GetChild(2)->GetComponent<engine::SpriteRenderer>()->sortingOrder, s - 1);
        const float y = roster().cam->WorldToViewportPoint(gold.WorldPosition()).y;
        EXPECT_GE(y, 0.2f - 1e-4);
        EXPECT_LE(y, 0.4f + 1e-4);
    }
}

TEST_F(Spectators, ASpecialCatAlreadyOutIsNotCalledAgain) {
    engine::GameObject& silver = *roster().SpecialCats[0];
    silver.SetActive(true);
    silver.SetWorldPosition({1, 2, 0});
    roster().AddSpecialSpectator(false);
    // A second call would have moved it to a new entry point. The gold cat must not come in its
    // place either.
    EXPECT_EQ(silver.WorldPosition().x, 1);
    EXPECT_FALSE(roster().SpecialCats[1]->activeSelf());
}

TEST_F(Spectators, EveryNthTapCallsASpectator) {
    roster().maxCatNumber = 3;
    roster().SpectatorTouchCounter = 3;
    roster().CheckTouchCount();
    roster().CheckTouchCount();
    EXPECT_EQ(m.goldManager->touchCount, 2u);
    EXPECT_EQ(ActiveSpectators(), 0);
    // The third tap reaches the counter, clears touchCount and calls someone. The street is empty,
    // so either kind of draw finds a free cat.
    roster().CheckTouchCount();
    EXPECT_EQ(m.goldManager->touchCount, 0u);
    EXPECT_EQ(ActiveSpectators(), 1);
}

TEST(StageTargets, TheMapsCatLimitShowsEntriesTwoToFive) {
    engine::Engine engine;
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow(kMainScene));
    // The reference points into the scene's component, not the temporary GameManagers, so it stays
    // valid while the engine lives.
    const auto& targets = FindGameManagers(*engine.scene()).catCaching->catShadows;
    for (auto [limit, shown] : {std::pair{3, std::vector<bool>{true, true, false, false, false, false}},
                                {5, std::vector<bool>{true, true, true, true, false, false}},
                                {7, std::vector<bool>{true, true, true, true, true, true}}}) {
        // The number of targets shown is the limit minus one: 3 shows two, 5 shows four and 7
        // shows all six. The first two are on in every case.
        figurelook::ShowTargetsForCatLimit(limit, targets);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(targets[i]->activeSelf(), shown[i]) << limit << " " << i;
    }
}

}  // namespace
