/*
 * Drives the dress-up screen through its whole cycle: an item is picked in the equipment popup,
 * previewed on a wearer, and then confirmed, cancelled or closed. A preview changes the figures
 * alone, while a confirmation changes the accessory layout and with it the free copies shown in
 * the list cells. Wearers are numbered like that layout, 0 for the lead cat and n for stage slot n
 * - 1, whereas the figure helpers take cat numbers. Each fixture fills in a player and starts the
 * game with it, and the second one also leaves the screen open on its single item.
 */
#include <gtest/gtest.h>

#include "CatsFixture.h"
#include "platform/engine/Button.h"

namespace {

// The lead cat wears accessory 7 (its only copy); cat 3 stands on slot 0; accessory 16 has two copies.
class DressUp : public CatsFixture {
protected:
    // The player must be complete before Start receives it. The stage layout has six entries, one
    // per slot, and the accessory layout seven, because the lead cat comes first.
    void SetUp() override {
        CatsFixture::SetUp();
        Player p;
        p.holdingCat = {0, 3};
        p.catMap = {{"c0", {{"level", 1}, {"progress", 0}}}, {"c3", {{"level", 0}, {"progress", 0}}}};
        p.catLayout = {3, -1, -1, -1, -1, -1};
        p.holdingAccessory = {7, 16};
        p.accessoryMap = {{"a7", {{"count", 1}, {"level", 0}, {"progress", 0}}},
                          {"a16", {{"count", 2}, {"level", 0}, {"progress", 0}}}};
        p.accessoryLayout = {7, -1, -1, -1, -1, -1, -1};
        Start(p);
    }
    // Target(1) is shadow 0, which is stage slot 0 and so cat 3 here.
    engine::GameObject* Target(int wearer) {
        return wearer == 0 ? dressUp().firstTemp : dressUp().CatEquipmentShadows[wearer - 1];
    }
    // Opens the accessory at `index` in the equipment popup and presses its wear button.
    void WearAccessory(int index) {
        // `index` is a position in the owned list, not an accessory number: 0 opens accessory 7
        // and 1 opens accessory 16.
        ui().MoveAccToUi(index);
        ui().ClickEquipmentSetButton();
    }
};

TEST_F(DressUp, PreviewingABackAccessoryAndCancelling) {
    WearAccessory(1);
    ASSERT_TRUE(dressUp().gameObject().activeSelf());
    EXPECT_FALSE(ui().equipmentSetting->activeSelf());
    EXPECT_EQ(dressUp().setEquipmentText->text, "착용할 고양이를 골라주라냥");
    EXPECT_EQ(dressUp().canvases[0]->sortingLayerName, "BackCat7");
    // The lead cat is selected first: accessory 16 shows behind it, its front accessory is hidden.
    EXPECT_EQ(dressUp().equipmentSelection->name(), "0");
    // The two accessories use different parts of the figure, 7 the front and 16 the back, so a
    // preview has to hide one part as well as show the other.
    EXPECT_FALSE(Part(0, "AccFront").activeSelf());
    EXPECT_TRUE(Part(0, "Accback").activeSelf());
    EXPECT_EQ(PartSprite(0, "Accback").sprite, roster().accessorys[16]);

    dressUp().ClickCancelButton();
    EXPECT_FALSE(Part(0, "Accback").activeSelf());
    EXPECT_TRUE(Part(0, "AccFront").activeSelf());
    // The sprite is compared too, since a visible front part could still carry the wrong picture.
    EXPECT_EQ(PartSprite(0, "AccFront").sprite, roster().accessorys[7]);
    // Neither the preview nor the cancel has touched the layout.
    EXPECT_EQ(roster().accessoryLayout, (std::vector<int>{7, -1, -1, -1, -1, -1, -1}));
}

TEST_F(DressUp, TheWaitingRoomMakesWayWhileTheScreenIsOpen) {
    // Both objects are switched on first, so that finding them off later is the screen's doing.
    ui().setAbleGameObj[1]->SetActive(true);
    ui().setAbleGameObj[2]->SetActive(true);
    WearAccessory(1);
    EXPECT_FALSE(ui().setAbleGameObj[1]->activeSelf());
    EXPECT_FALSE(ui().setAbleGameObj[2]->activeSelf());
    // Going through the button's own event also covers its connection to the screen.
    dressUp().gameObject().Find("Canvas/CloseButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(dressUp().gameObject().activeSelf());
    EXPECT_EQ(dressUp().canvases[0]->sortingLayerName, "BackCat7");
    EXPECT_TRUE(ui().setAbleGameObj[1]->activeSelf());
    EXPECT_TRUE(ui().setAbleGameObj[2]->activeSelf());
}

TEST_F(DressUp, MovingThePreviewToAnotherCatUndoesTheFirst) {
    WearAccessory(1);
    dressUp().OnClickShadow(Target(1));
    EXPECT_EQ(dressUp().preNum, 1);
    // The part helper takes the cat's number: wearer 1 is cat 3, standing on slot 0.
    EXPECT_TRUE(Part(3, "Accback").activeSelf());
    EXPECT_TRUE(Part(0, "AccFront").activeSelf());
    EXPECT_FALSE(Part(0, "Accback").activeSelf());

    // A wearer whose stage slot is empty selects nothing.
    dressUp().OnClickShadow(Target(3));
    // The tapped number is still recorded, while the marker stays on wearer 1.
    EXPECT_EQ(dressUp().currentShadowNum, 3);
    EXPECT_EQ(dressUp().equipmentSelection->name(), "1");
}

TEST_F(DressUp, ReplacingAnItemGivesOneCopyBack) {
    EXPECT_EQ(AccessoryCell(0), (Cell{"", true, true}));
    WearAccessory(1);
    dressUp().ClickButtonConfirmation();
    EXPECT_EQ(roster().accessoryLayout[0], 16);
    // Accessory 7 comes off the lead cat, so its one copy is free again. Of the two copies of 16
    // one is now worn, which also leaves 1.
    EXPECT_EQ(AccessoryCell(0), (Cell{"1", false, false}));
    EXPECT_EQ(AccessoryCell(1), (Cell{"1", false, false}));
}

TEST_F(DressUp, TheLastCopyWornGreysTheCellAndTakingItOffRestoresIt) {
    WearAccessory(1);
    dressUp().OnClickShadow(Target(1));
    dressUp().ClickButtonConfirmation();
    // Moving the preview to cat 3 before confirming gives {7, 16, ...}, with one of the two copies
    // of 16 left.
    EXPECT_EQ(AccessoryCell(1), (Cell{"1", false, false}));
    dressUp().OnClickShadow(Target(0));
    dressUp().ClickButtonConfirmation();
    EXPECT_EQ(roster().accessoryLayout, (std::vector<int>{16, 16, -1, -1, -1, -1, -1}));
    // With 16 on both wearers 2 - 2 = 0 copies are free, which the cell shows as an empty count
    // with both flags set. Accessory 7 was replaced on the lead cat and is free.
    EXPECT_EQ(AccessoryCell(1), (Cell{"", true, true}));
    EXPECT_EQ(AccessoryCell(0), (Cell{"1", false, false}));
    dressUp().SetSortingLayerToBack();
    EXPECT_FALSE(dressUp().gameObject().activeSelf());

    ui().UnclothingAccessory();  // reopens on the cat chosen last, the lead
    EXPECT_TRUE(dressUp().unclothingCheck);
    EXPECT_EQ(dressUp().setEquipmentText->text, "착용 해제 할 고양이를 골라주라냥");
    dressUp().ClickCancelButton();  // does nothing while taking off
    // The lead cat still shows accessory 16, so the cancel has not ended the taking off.
    EXPECT_TRUE(Part(0, "Accback").activeSelf());
    dressUp().ClickButtonConfirmation();
    EXPECT_FALSE(dressUp().unclothingCheck);
    // One entry is cleared. Cat 3 keeps its copy, so 2 - 1 = 1 is free again.
    EXPECT_EQ(roster().accessoryLayout, (std::vector<int>{-1, 16, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(Part(0, "Accback").activeSelf());
    EXPECT_TRUE(Part(3, "Accback").activeSelf());
    EXPECT_EQ(AccessoryCell(1), (Cell{"1", false, false}));
}

TEST_F(DressUp, TakingOffFromACatWearingNothingChangesNothing) {
    // The last chosen wearer is set by hand to cat 3, which wears nothing, because taking off
    // opens on that wearer.
    dressUp().preNum = 1;
    dressUp().first = Target(1);
    ui().UnclothingAccessory();
    dressUp().ClickButtonConfirmation();
    // The lead cat's accessory stays on: an empty wearer must not cause an item to be taken from
    // another one.
    EXPECT_EQ(roster().accessoryLayout, (std::vector<int>{7, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(AccessoryCell(0), (Cell{"", true, true}));
}

TEST_F(DressUp, AnItemWithNoFreeCopyCannotBeWorn) {
    // The lead cat wears the only copy of accessory 7, so the wear button is refused and the popup
    // stays open in place of the dress-up screen.
    WearAccessory(0);
    EXPECT_TRUE(ui().isZero);
    EXPECT_FALSE(dressUp().gameObject().activeSelf());
    EXPECT_TRUE(ui().equipmentSetting->activeSelf());
}

TEST_F(DressUp, ClosingTheScreenUndoesThePreview) {
    const auto close = [this] {
        dressUp().gameObject().Find("Canvas/CloseButton")->GetComponent<engine::Button>()->onClick.Invoke();
    };
    WearAccessory(1);  // previewed on the lead cat, over its own accessory 7
    close();
    EXPECT_TRUE(Part(0, "AccFront").activeSelf());
    EXPECT_EQ(PartSprite(0, "AccFront").sprite, roster().accessorys[7]);
    EXPECT_FALSE(Part(0, "Accback").activeSelf());

    // After a move two figures have to be right: cat 3 loses the preview, and the lead cat keeps
    // the accessory it got back when the preview moved on.
    WearAccessory(1);
    dressUp().OnClickShadow(Target(1));  // moved on to cat 3, which wears nothing
    close();
    EXPECT_FALSE(Part(3, "Accback").activeSelf());
    EXPECT_TRUE(Part(0, "AccFront").activeSelf());
    EXPECT_EQ(roster().accessoryLayout, (std::vector<int>{7, -1, -1, -1, -1, -1, -1}));
}

// One copy of accessory 16 and three wearers: the lead cat and the cats 3 and 5 on the stage.
class DressUpOneCopy : public CatsFixture {
protected:
    // The screen is opened while the single copy is still free, so the wear button lets it
    // through. Later refusals must therefore come from the confirmation itself.
    void SetUp() override {
        CatsFixture::SetUp();
        Player p;
        p.holdingCat = {0, 3, 5};
        p.catMap = {{"c0", {{"level", 1}, {"progress", 0}}},
                    {"c3", {{"level", 0}, {"progress", 0}}},
                    {"c5", {{"level", 0}, {"progress", 0}}}};
        p.catLayout = {3, 5, -1, -1, -1, -1};
        p.holdingAccessory = {16};
        p.accessoryMap = {{"a16", {{"count", 1}, {"level", 0}, {"progress", 0}}}};
        Start(p);
        ui().MoveAccToUi(0);
        ui().ClickEquipmentSetButton();
    }
    // The same numbering as the layout: Wearer(2) is shadow 1, slot 1, cat 5.
    engine::GameObject* Wearer(int w) { return w == 0 ? dressUp().firstTemp : dressUp().CatEquipmentShadows[w - 1]; }
};

TEST_F(DressUpOneCopy, AConfirmBeyondTheOwnedCopiesIsRefused) {
    dressUp().OnClickShadow(Wearer(0));
    dressUp().ClickButtonConfirmation();
    // The loop below relies on the lead cat holding the only copy.
    ASSERT_EQ(roster().accessoryLayout, (std::vector<int>{16, -1, -1, -1, -1, -1, -1}));
    for (int w : {1, 2}) {
        SCOPED_TRACE(w);
        // The label is emptied in each round, so a message left by the previous wearer cannot
        // satisfy the check.
        ui().puchaseFailedText->text.clear();
        dressUp().OnClickShadow(Wearer(w));
        dressUp().ClickButtonConfirmation();
        EXPECT_EQ(roster().accessoryLayout, (std::vector<int>{16, -1, -1, -1, -1, -1, -1}));
        EXPECT_EQ(ui().puchaseFailedText->text, "전부 착용 중 입니다.");
        // The wearer is turned into a cat number through the stage layout: w = 2 gives
        // catLayout[1], cat 5.
        EXPECT_FALSE(Part(roster().catLayout[w - 1], "Accback").activeSelf()) << "the refused preview stays";
    }
    EXPECT_EQ(AccessoryCell(0), (Cell{"", true, true}));
    // Confirming the lead cat's own copy again changes nothing and is no refusal.
    ui().puchaseFailedText->text.clear();
    dressUp().OnClickShadow(Wearer(0));
    dressUp().ClickButtonConfirmation();
    EXPECT_EQ(ui().puchaseFailedText->text, "");
    EXPECT_EQ(roster().accessoryLayout, (std::vector<int>{16, -1, -1, -1, -1, -1, -1}));
}

TEST_F(DressUp, TheFirstMapShowsOnlyTheFirstTwoStageWearers) {
    // The map level has to be set before the screen is opened, since nothing refreshes the shadows
    // between opening and checking.
    MapManager::mapLevel = 1;
    WearAccessory(1);
    for (int i = 2; i <= 5; ++i) EXPECT_FALSE(dressUp().CatEquipmentShadows[i]->activeSelf()) << i;
    EXPECT_TRUE(dressUp().CatEquipmentShadows[0]->activeSelf());
}

}  // namespace
