/*
 * Checks how cats, costumes and accessories are levelled up with jelly and silk, and what their
 * popups show. SetUp starts the game from a small saved player; a test then picks a cat or item
 * through the UI, which remembers the choice, and calls the upgrade that acts on it. Records in
 * the roster are edited directly to reach a limit quickly. The isAcc flag is shared state that
 * decides whether an item's level is read from the accessory or the costume section.
 */
#include <gtest/gtest.h>

#include "CatsFixture.h"

namespace {

class Upgrades : public CatsFixture {
protected:
    void SetUp() override {
        CatsFixture::SetUp();
        Player p;
        p.holdingCat = {0, 1};
        // The lead cat starts at level 1 and cat 1 at level 0, so the tests meet two different
        // starting levels.
        p.catMap = {{"c0", {{"level", 1}, {"progress", 0}}}, {"c1", {{"level", 0}, {"progress", 0}}}};
        p.holdingAccessory = {3};
        p.accessoryMap = {{"a3", {{"count", 1}, {"level", 0}, {"progress", 0}}}};
        p.holdingCostume = {6};
        p.costumeMap = {{"c6", {{"level", 0}, {"count", 2}, {"progress", 0}}}};
        // The single copy of accessory 3 is worn in the first slot, which leaves none free, while
        // both copies of costume 6 are free.
        p.accessoryLayout = {3, -1, -1, -1, -1, -1, -1};
        Start(p);
    }
    // No cat or item number is passed, so the tests call this after picking the one they mean. The
    // argument order is level first, the reverse of ReturnTemp.
    int ExpOf(int level, bool isCat) { return ui().ReturnLevelEXP(level, isCat); }
};

TEST_F(Upgrades, LevelTableSections) {
    struct Case {
        bool isCat;
        bool isAcc;
        int level;
        int cat;
        int row;
    };
    // The lead cat's section starts at 0, Normal cats at 11, costumes at 28, accessories at 39.
    for (Case c : {Case{true, false, 1, 0, 1}, Case{true, false, 2, 1, 13}, Case{false, false, 3, 0, 31},
                   Case{false, true, 3, 0, 42}}) {
        ui().isAcc = c.isAcc;
        // The row is the section's start plus the level: cat 1 at level 2 gives 11 + 2 = 13, a
        // costume at level 3 gives 28 + 3 = 31 and an accessory at level 3 gives 39 + 3 = 42.
        EXPECT_EQ(ui().ReturnTemp(c.isCat, c.level, c.cat), c.row) << c.row;
    }
    for (int n = 1; n < 100; ++n) {
        const std::string type = chart::Text(m.server->catData, n, "Cat_type");
        // Premium cats have a section of their own starting at 17, so at level 2 a Normal cat
        // reads row 13 and a Premium cat row 19.
        const int offset = type == "Normal" ? 11 : type == "Premium" ? 17 : 0;
        EXPECT_EQ(ui().ReturnTemp(true, 2, n), 2 + offset) << n;
    }
    // A cat number of -1 means the cat currently picked: cat 1 is Normal, so level 0 gives row 11.
    roster().temporaryCatNumber = 1;
    EXPECT_EQ(ui().ReturnTemp(true, 0, -1), 11);
}

TEST_F(Upgrades, TheLeadCatShowsNoMultiplier) {
    ui().OnClicked(0);
    EXPECT_TRUE(ui().CatSettingPopup->activeSelf());
    const std::string gold = chart::Text(m.server->levelData, 1, "Level_Gold");
    // A gold value of 0 drops the whole added part of the text, so the expected wording depends on
    // the table.
    EXPECT_EQ(ui().ablity->text, gold == "0" ? "초당 골드" : "초당 골드 + " + gold + "원");
    EXPECT_EQ(ui().ablity->text.find(" x "), std::string::npos);
    EXPECT_FALSE(ui().catSettingButton->activeSelf());  // the lead cat never leaves the centre

    ui().OnClicked(1);
    EXPECT_EQ(ui().ablity->text, "초당 골드 x 1.1 + " + chart::Text(m.server->levelData, 11, "Level_Gold") + "원");
    EXPECT_EQ(ui().catName->text, ui().catData.at(1).at("name"));
    EXPECT_TRUE(ui().catSettingButton->activeSelf());
    EXPECT_EQ(ui().catSettingButtonText->text, "공연하기");
    EXPECT_EQ(ui().progress_Text->text, "0/" + std::to_string(ExpOf(0, true)));
}

TEST_F(Upgrades, OneJellyAtTheLastPointLevelsUpAndRestartsProgress) {
    for (int cat : {0, 1}) {
        UpgradeCat& record = roster().catMap["c" + std::to_string(cat)];
        ui().OnClicked(cat);
        // One point short of the next level, so a single jelly has to cross it.
        record.progress = ExpOf(record.level, true) - 1;
        const int level = record.level;
        m.server->jelly = 4;
        ui().UpgradeCat();
        EXPECT_EQ(record.level, level + 1) << cat;
        EXPECT_EQ(record.progress, 0) << cat;
        EXPECT_EQ(m.server->jelly, 3);
        EXPECT_EQ(m.server->jellyText->text, "3");
        EXPECT_EQ(ui().progress_Text->text, "0/" + std::to_string(ExpOf(level + 1, true)));
        // The images count from 0, so the one that changes is at the old level: going from level 1
        // to 2 changes image 1.
        EXPECT_EQ(ui().superJellyImages[level]->sprite, ui().superJellyAndNone[1]);
    }
}

TEST_F(Upgrades, NoJellyOrNoSilkChangesNothing) {
    ui().OnClicked(1);
    m.server->jelly = 0;
    ui().UpgradeCat();
    EXPECT_EQ(roster().catMap["c1"].progress, 0);
    EXPECT_EQ(m.server->jelly, 0);
    EXPECT_TRUE(ui().puchaseFailedPopup->gameObject().activeSelf());
    EXPECT_EQ(ui().puchaseFailedText->text, "냥젤리가 부족합니다.");

    ui().MoveAccToUi(0);
    m.server->silk = 0;
    ui().UpgradeEquipment();
    EXPECT_EQ(roster().accessoryMap["a3"].progress, 0);
    EXPECT_EQ(m.server->silk, 0);
    EXPECT_EQ(ui().puchaseFailedText->text, "실크가 부족합니다.");
    EXPECT_TRUE(ui().popUpBG->activeSelf());  // codes 5 and 6 leave the popup's background
}

TEST_F(Upgrades, NothingHappensAtTheHighestLevel) {
    const int max = chart::Int(m.server->catData, 1, "Cat_Max_Level");
    roster().catMap["c1"].level = max;
    m.server->jelly = 5;
    // The cat is picked after its level is edited, so that the popup is filled from the edited
    // record.
    ui().OnClicked(1);
    ui().UpgradeCat();
    EXPECT_EQ(roster().catMap["c1"].level, max);
    EXPECT_EQ(m.server->jelly, 5);
    EXPECT_FALSE(ui().progress_Text->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ui().progress->fillAmount, 1);
    EXPECT_EQ(ui().catUpgradeButton->color, (engine::Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_TRUE(ui().catUpgradeButton->gameObject().GetChild(1)->activeSelf());
    EXPECT_FALSE(ui().NextAblity->gameObject().parent()->parent()->activeSelf());

    // The next cat below its top level shows its experience again.
    ui().OnClicked(0);
    EXPECT_TRUE(ui().progress_Text->gameObject().activeSelf());
    EXPECT_TRUE(ui().NextAblity->gameObject().parent()->parent()->activeSelf());
    EXPECT_EQ(ui().catUpgradeButton->color, engine::Color::White());
}

TEST_F(Upgrades, TheEquipmentPopupAndSilk) {
    // The only copy of accessory 3 is worn: the wear button is grey and wearing is refused.
    ui().MoveAccToUi(0);
    EXPECT_TRUE(ui().equipmentSetting->activeSelf());
    EXPECT_TRUE(ui().isAcc);
    EXPECT_TRUE(ui().isZero);
    EXPECT_EQ(ui().equipmentPopupButton->color, (engine::Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_EQ(ui().equipmentSettingTitle->text, roster().AccData.at(3).at("name"));
    EXPECT_EQ(ui().equipmentCount->text, "0");
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(ui().equipmentAblity->text.rfind("초당 골드 x ", 0), 0u);

    m.server->silk = 2;
    // Accessory 3 was picked above, so ExpOf reads the accessory section here.
    roster().accessoryMap["a3"].progress = ExpOf(0, false) - 1;
    ui().UpgradeEquipment();
    EXPECT_EQ(roster().accessoryMap["a3"].level, 1);
    EXPECT_EQ(roster().accessoryMap["a3"].progress, 0);
    EXPECT_EQ(m.server->silk, 1);
    EXPECT_EQ(m.server->silkText->text, "1");

    // A costume with a free copy: white wear button, flat gold in its ability.
    ui().MoveCostumeToUi(1);  // not a held index: nothing
    // Only one costume is held, so index 1 is out of range; isAcc staying true shows that the call
    // left the accessory in focus.
    EXPECT_TRUE(ui().isAcc);
    ui().MoveCostumeToUi(0);
    EXPECT_FALSE(ui().isAcc);
    EXPECT_FALSE(ui().isZero);
    EXPECT_EQ(roster().temporaryCostumeNumber, 6);
    EXPECT_EQ(ui().equipmentPopupButton->color, engine::Color::White());
    EXPECT_EQ(ui().equipmentCount->text, "2");
    EXPECT_EQ(ui().equipmentAblity->text,
              "초당 골드 + " + chart::Text(m.server->levelData, 28, "Level_Gold") + "원");
}

TEST_F(Upgrades, WhileTheEquipmentBoxResultIsOpenACostumeOnlyTakesTheFocus) {
    m.shop->equipmentBoxResultPopup->SetActive(true);
    ui().MoveCostumeToUi(0);
    // The costume is remembered as the current one although its popup stays closed. An accessory
    // picked in the same state does open the popup.
    EXPECT_EQ(roster().temporaryCostumeNumber, 6);
    EXPECT_FALSE(ui().equipmentSetting->activeSelf());
    ui().MoveAccToUi(0);
    EXPECT_TRUE(ui().equipmentSetting->activeSelf());
}

}  // namespace
