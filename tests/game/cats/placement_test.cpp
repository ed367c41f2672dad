/*
 * Follows a cat from its popup to a stage slot and checks everything that has to change with it:
 * the three layouts, the figure's position and sorting layer, the waiting-room mark, the list
 * cells, the gauge and the number of saves. Hovering is a preview, and the layouts change when the
 * positioning is confirmed. A cat on slot s has its items at index s + 1 of the equipment layouts,
 * so these must move together with the stage layout. The last test covers taps on the stage, which
 * earn gold whether or not a cat stands there.
 */
#include <gtest/gtest.h>

#include <string>

#include "CatsFixture.h"
#include "game/cats/MenuButton.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SoundManger.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"

namespace {

// Cat 5 stands on slot 1 wearing accessory 7 and costume 4 (one copy each); cats 3 and 8 wait.
class Placement : public CatsFixture {
protected:
    // Cat 5 is at index 1 of the stage layout and its items are at index 2 of the other two, since
    // index 0 there is the lead cat. The list cells therefore start with no free copy.
    void SetUp() override {
        CatsFixture::SetUp();
        Player p;
        p.holdingCat = {0, 3, 5, 8};
        p.catMap = {{"c0", {{"level", 1}, {"progress", 0}}},
                    {"c3", {{"level", 0}, {"progress", 0}}},
                    {"c5", {{"level", 0}, {"progress", 0}}},
                    {"c8", {{"level", 0}, {"progress", 0}}}};
        p.catLayout = {-1, 5, -1, -1, -1, -1};
        p.holdingAccessory = {7};
        p.accessoryMap = {{"a7", {{"count", 1}, {"level", 0}, {"progress", 0}}}};
        p.holdingCostume = {4};
        p.costumeMap = {{"c4", {{"count", 1}, {"level", 0}, {"progress", 0}}}};
        p.accessoryLayout = {-1, -1, 7, -1, -1, -1, -1};
        p.costumeLayout = {-1, -1, 4, -1, -1, -1, -1};
        Start(p);
    }
    // Opens the cat's popup, sends it to the stage and hovers it over `slot`.
    void Hover(int cat, int slot) {
        // The order matters: the first call chooses the cat, its popup's button starts the
        // placing, and the shadow then picks the slot.
        ui().OnClicked(cat);
        ui().catSettingButton->GetComponent<engine::Button>()->onClick.Invoke();
        ui().OnClickShadow(roster().catShadows[slot]);
    }
    void Place(int cat, int slot) {
        // Hover leaves the layouts as they were; the call after it commits them.
        Hover(cat, slot);
        ui().OnCatPositioning();
    }
    engine::Vector3 SlotPosition(int slot) { return roster().catPoistions[slot]->WorldPosition(); }
};

// The rules lift the marker over the chosen slot; its ring stands round the slot itself.
TEST_F(Placement, TheMarkersRingStandsRoundTheChosenSlot) {
    // Slot 1 is occupied and the other two are empty, so the marker is checked over both kinds.
    for (const int slot : {0, 1, 3}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        Hover(3, slot);
        // The marker gets one frame to settle before its position is read.
        engine.RunFrame(16'667);
        const engine::Vector3 ring = ui().selection->Find("Ring")->WorldPosition();
        const engine::Vector3 target = roster().catShadows[slot]->WorldPosition();
        EXPECT_FLOAT_EQ(ring.x, target.x);
        EXPECT_FLOAT_EQ(ring.y, target.y);
        // Cancelling returns the cat, so the next slot starts from the same state.
        m.menuButton->CancelCatSelectPlace();
    }
}

TEST_F(Placement, ANewCatIntoAnEmptySlot) {
    EXPECT_EQ(m.gaugeManager->gaugeMaxLevel, 2);
    const float bonusBefore = m.goldManager->catBonus;
    const int savesBefore = m.server->saveCount;
    Hover(3, 0);
    EXPECT_FALSE(ui().CatSettingPopup->activeSelf());
    // During the preview the figure is drawn on the UI layer; the slot's own layer comes with the
    // confirmation.
    EXPECT_EQ(FigureSprite(3).sortingLayerName, "UI");
    EXPECT_EQ(ui().selection->name(), "0");
    EXPECT_TRUE(roster().cat[3]->activeSelf());
    ui().OnCatPositioning();

    EXPECT_EQ(roster().catLayout, (std::vector<int>{3, 5, -1, -1, -1, -1}));
    // Index 1 belongs to slot 0. The new cat wears nothing, so it stays at -1.
    EXPECT_EQ(roster().accessoryLayout[1], -1);
    EXPECT_EQ(roster().costumeLayout[1], -1);
    EXPECT_TRUE(roster().cat[3]->activeSelf());
    EXPECT_FLOAT_EQ(roster().cat[3]->WorldPosition().x, SlotPosition(0).x);
    // The layer number is the slot plus one, and the parts of the figure must follow the body.
    EXPECT_EQ(FigureSprite(3).sortingLayerName, "BackCat1");
    EXPECT_EQ(PartSprite(3, "Costume").sortingLayerName, "BackCat1");
    EXPECT_FALSE(Part(3, "Costume").activeSelf());
    EXPECT_EQ(WaitingRoomColor(3), (engine::Color{0.55f, 0.55f, 0.55f, 1}));
    EXPECT_TRUE(OnStageMark(3));
    // One more cat on the stage raises the maximum from 2 to 3.
    EXPECT_EQ(m.gaugeManager->gaugeMaxLevel, 3);
    EXPECT_GT(m.goldManager->catBonus, bonusBefore);
    EXPECT_EQ(m.server->saveCount, savesBefore + 2);  // the stage layout and the equipment layouts
}

TEST_F(Placement, OntoAnotherCatSendsItOffAndFreesItsItems) {
    EXPECT_EQ(AccessoryCell(0), (Cell{"", true, true}));
    Place(3, 1);
    EXPECT_EQ(roster().catLayout, (std::vector<int>{-1, 3, -1, -1, -1, -1}));
    // Cat 3 does not inherit what cat 5 wore: the entry for slot 1 is cleared, not passed on.
    EXPECT_EQ(roster().accessoryLayout[2], -1);
    EXPECT_EQ(roster().costumeLayout[2], -1);
    EXPECT_FALSE(roster().cat[5]->activeSelf());
    EXPECT_FALSE(Part(5, "AccFront").activeSelf());
    EXPECT_FALSE(Part(5, "Costume").activeSelf());
    EXPECT_EQ(WaitingRoomColor(5), engine::Color::White());
    EXPECT_FALSE(OnStageMark(5));
    // The single copy was worn by the cat that left, so 1 is free again.
    EXPECT_EQ(AccessoryCell(0), (Cell{"1", false, false}));
    EXPECT_EQ(CostumeCell(0), (Cell{"1", false, false}));
}

TEST_F(Placement, ADressedCatMovesWithItsItems) {
    Place(5, 4);
    EXPECT_EQ(roster().catLayout, (std::vector<int>{-1, -1, -1, -1, 5, -1}));
    // From slot 1 to slot 4 the accessory goes from index 2 to index 5. The old entry has to be
    // cleared, or the one copy would count as worn twice.
    EXPECT_EQ(roster().accessoryLayout, (std::vector<int>{-1, -1, -1, -1, -1, 7, -1}));
    EXPECT_EQ(roster().costumeLayout, (std::vector<int>{-1, -1, -1, -1, -1, 4, -1}));
    EXPECT_TRUE(Part(5, "AccFront").activeSelf());
    EXPECT_TRUE(Part(5, "Costume").activeSelf());
    EXPECT_EQ(PartSprite(5, "AccFront").sortingLayerName, "BackCat5");
    EXPECT_FLOAT_EQ(roster().cat[5]->WorldPosition().x, SlotPosition(4).x);
    EXPECT_EQ(AccessoryCell(0), (Cell{"", true, true}));  // still worn
}

TEST_F(Placement, ConfirmingTheSlotACatStandsInChangesNothing) {
    const int savesBefore = m.server->saveCount;
    // The old slot and the new one are the same here. A move that filled the new slot and then
    // cleared the old one would wipe the cat and its items.
    Place(5, 1);
    // No save goes out, since there is nothing new to store.
    EXPECT_EQ(m.server->saveCount, savesBefore);
    EXPECT_EQ(m.gaugeManager->gaugeMaxLevel, 2);
    EXPECT_EQ(roster().catLayout, (std::vector<int>{-1, 5, -1, -1, -1, -1}));
    EXPECT_EQ(roster().accessoryLayout[2], 7);
    EXPECT_EQ(roster().costumeLayout[2], 4);
    EXPECT_TRUE(roster().cat[5]->activeSelf());
    EXPECT_TRUE(Part(5, "AccFront").activeSelf());
    EXPECT_EQ(FigureSprite(5).sortingLayerName, "BackCat2");
    EXPECT_EQ(AccessoryCell(0), (Cell{"", true, true}));
    EXPECT_TRUE(OnStageMark(5));
}

TEST_F(Placement, CancellingChangesNothing) {
    // The tuple holds copies of the three vectors, so `before` does not change along with the
    // roster.
    const auto layouts = [this] {
        return std::tuple{roster().catLayout, roster().accessoryLayout, roster().costumeLayout};
    };
    const auto before = layouts();
    // Cat 3 comes from the waiting room and cat 5 from the stage; a cancel has to suit both.
    for (int cat : {3, 5}) {
        Hover(cat, 3);
        // Read after the hover and before the cancel: by then the roster has noted where the cat
        // stood.
        const engine::Vector3 stoodAt{roster().temporaryXY[0], roster().temporaryXY[1], 0};
        m.menuButton->CancelCatSelectPlace();
        EXPECT_EQ(layouts(), before) << cat;
        EXPECT_FLOAT_EQ(roster().cat[cat]->WorldPosition().x, stoodAt.x) << cat;
        EXPECT_FLOAT_EQ(roster().cat[cat]->WorldPosition().y, stoodAt.y) << cat;
    }
    EXPECT_FALSE(roster().cat[3]->activeSelf());
    EXPECT_TRUE(roster().cat[5]->activeSelf());
    EXPECT_FLOAT_EQ(roster().cat[5]->WorldPosition().x, SlotPosition(1).x);
    EXPECT_EQ(FigureSprite(5).sortingLayerName, "BackCat2");
}

TEST_F(Placement, ClosingTheCatPopupPutsTheCatBack) {
    ui().OnClicked(3);
    // The popup borrows the real figure by making it its child, so closing has to hand it back to
    // the roster.
    EXPECT_EQ(roster().cat[3]->parent(), ui().CatSettingPopup);
    ui().ChangeSortingLayerBackCat();
    EXPECT_EQ(roster().cat[3]->parent(), roster().catRoster);
    // A cat without a slot is hidden again, whereas cat 5 below stays visible and returns to slot
    // 1 and its layer.
    EXPECT_FALSE(roster().cat[3]->activeSelf());
    ui().OnClicked(5);
    EXPECT_EQ(ui().catSettingButtonText->text, "공연중");
    ui().ChangeSortingLayerBackCat();
    EXPECT_TRUE(roster().cat[5]->activeSelf());
    EXPECT_EQ(FigureSprite(5).sortingLayerName, "BackCat2");
    EXPECT_FLOAT_EQ(roster().cat[5]->WorldPosition().x, SlotPosition(1).x);
}

TEST_F(Placement, EveryTapOnTheStageEarnsOneTap) {
    m.goldManager->goldPerClick = 7;
    roster().SpectatorTouchCounter = 100;
    // The storage list can still be empty before the first tap, which counts as no gold.
    const auto gold = [this] { return m.goldManager->goldStorageList.empty() ? 0.0f : m.goldManager->goldStorageList[0]; };
    struct Case {
        int slot;  // -1 the lead cat
        bool voice;
    };
    // Cat 5 stands on slot 1; nobody on slot 3, whose tap gives a coin instead of a voice.
    for (Case c : {Case{1, true}, Case{3, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.slot);
        const float before = gold();
        const uint32_t taps = m.goldManager->touchCount;
        ui().PlayCatLayoutSound(c.slot);
        EXPECT_GT(gold(), before);
        // One tap counts once, even though it also plays a voice or gives a coin.
        EXPECT_EQ(m.goldManager->touchCount, taps + 1);
        // The sound sources are looked up by slot, and -1 for the lead cat is not a valid index.
        if (c.slot < 0) continue;
        engine::AudioSource& voice = *m.soundManger->catSoundSources.at(c.slot);
        EXPECT_EQ(voice.isPlaying(), c.voice);
        if (c.voice) {
            // The source belongs to the slot but the clip to the cat: slot 1 plays the voice of
            // cat 5.
            EXPECT_EQ(voice.clip, m.soundManger->catsound.at(5));
        }
    }
}

}  // namespace
