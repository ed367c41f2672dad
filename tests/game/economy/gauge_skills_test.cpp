/*
 * Exercises the donation gauge and the two timed skills, fever and auto click, on an EconomyScene
 * whose clock moves only through Advance. Taps raise the slider, a full slider raises the level up
 * to a limit set by the cats on stage, and filling it at that limit starts the draining phase. The
 * skills run through ready, proceeding and cooling states, and CatManagerStart has to come before
 * they are used, because it takes up the stored cooldowns. Taps, gauge and fever meet in
 * GoldManager, where the multipliers end up in the gold of a tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyScene.h"
#include "game/cats/UIManager.h"
#include "game/cats/CatCaching.h"
#include "game/economy/CatManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "platform/engine/Slider.h"

namespace {

// The gauge cases tap by calling GoldManager directly and let no time pass between taps, so
// nothing drains while the gauge is being filled.
class GaugeTest : public testing::Test {
protected:
    void SetUp() override { game.m.server->isLogin = true; }
    void TapTimes(int n) {
        for (int i = 0; i < n; ++i) gold.ClickAddGoldPerClick();
    }
    EconomyScene game;
    GoldManager& gold = *game.m.goldManager;
    GaugeManager& gauge = *game.m.gaugeManager;
    engine::Slider& slider = *gold.donationBoxSlider;
};

// With no cats the limit stays at level 1, so the 45th tap starts the draining phase instead of a
// climb to level 2. The tap after it works with the multiplier 1.1. Draining 45 takes 3 s, and the
// extra 0.2 s leaves room for whole frames.
TEST_F(GaugeTest, NoCatOnStageDrainsAtOnceFromTheFirstFill) {
    TapTimes(45);
    EXPECT_TRUE(gauge.isDecrease);
    EXPECT_EQ(gauge.currrentLevel, 1);
    TapTimes(1);
    EXPECT_FLOAT_EQ(gold.gaugeFigures, 1.1f);
    game.Advance(3.2);  // 45 at 15 a second
    EXPECT_EQ(slider.value(), 0);
    EXPECT_FALSE(gauge.isDecrease);
    EXPECT_FALSE(gold.donationBoxSliderCoin->activeSelf());
}

TEST_F(GaugeTest, ThreeCatsClimbToLevelFourThenDrainToRest) {
    game.m.catCaching->catLayout = {3, 5, 7, -1, -1, -1};
    gauge.gaugeMaxLevel = 1;
    // The limit is put back to 1 before it is counted again. Slots holding -1 are empty; three
    // occupied ones give 4, one more than the number of cats.
    gauge.SetGaugeMaxLevel();
    ASSERT_EQ(gauge.gaugeMaxLevel, 4);
    TapTimes(45);
    EXPECT_EQ(gauge.currrentLevel, 2);
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
    EXPECT_EQ(gauge.bonusGold->text, "x 1.1");
    TapTimes(50);
    EXPECT_EQ(gauge.currrentLevel, 3);
    EXPECT_EQ(slider.maxValue(), 55);
    EXPECT_EQ(gauge.bonusGold->text, "x 1.2");
    TapTimes(54);
    EXPECT_EQ(gauge.currrentLevel, 4);
    EXPECT_EQ(gauge.bonusGold->text, "x 1.3");
    // Level 4 is the limit here, so filling it does not lead to a fifth level but starts draining,
    // with the multiplier still going up to 1.4. The whole climb takes 45 + 50 + 54 + 59 = 208
    // taps.
    TapTimes(59);
    EXPECT_TRUE(gauge.isDecrease);
    EXPECT_EQ(gauge.bonusGold->text, "x 1.4");
    // The text already shows the new multiplier; this further tap is made before the figure used
    // for gold is compared with it.
    TapTimes(1);
    EXPECT_FLOAT_EQ(gold.gaugeFigures, 1.4f);
    game.Advance(10);
    EXPECT_EQ(gauge.currrentLevel, 1);
    EXPECT_FALSE(gauge.isDecrease);
    EXPECT_EQ(slider.value(), 0);
}

TEST_F(GaugeTest, EachLevelShowsItsMultiplierAsTheTableWritesIt) {
    game.m.catCaching->catLayout = {3, 5, 7, 9, 11, 13};
    gauge.gaugeMaxLevel = 1;
    gauge.SetGaugeMaxLevel();
    ASSERT_EQ(gauge.gaugeMaxLevel, 7);
    const char* const shown[] = {"x 1.1", "x 1.2", "x 1.3", "x 1.4", "x 1.5", "x 1.6"};
    for (int level = 2; level <= 7; ++level) {
        // The bound of 100 taps is above the largest maximum, 75, so a level that is never reached
        // ends in the assertion below and not in an endless loop.
        for (int tap = 0; tap < 100 && gauge.currrentLevel < level; ++tap) TapTimes(1);
        ASSERT_EQ(gauge.currrentLevel, level);
        // The table starts at level 2, so level 2 reads index 0 and level 7 reads index 5.
        EXPECT_EQ(gauge.bonusGold->text, shown[level - 2]) << "level " << level;
    }
}

TEST_F(GaugeTest, IdleLevelThreeFallsToLevelTwoAt49Point7) {
    game.m.catCaching->catLayout = {3, 5, -1, -1, -1, -1};
    gauge.gaugeMaxLevel = 1;
    gauge.SetGaugeMaxLevel();
    // Two cats allow level 3. Being at the limit does not drain the gauge by itself: 95 taps only
    // enter level 3, and the draining phase would need it filled as well.
    TapTimes(45 + 50);
    ASSERT_EQ(gauge.currrentLevel, 3);
    slider.SetValue(4.5f);
    // Level 3 loses 4.5 a second when idle, so after 0.98 s about 0.09 is left, just short of the
    // fall to level 2.
    game.Advance(0.98);
    EXPECT_NEAR(slider.value(), 4.5f - 4.5f * 0.98f, 0.01);
    // The slider reaches zero at 1.0 s, which leaves 0.08 s of draining at level 2: 49.7 - 0.24 =
    // 49.46, inside the bounds below.
    game.Advance(0.1);
    EXPECT_EQ(gauge.currrentLevel, 2);
    EXPECT_GT(slider.value(), 49.2f);  // refilled to 49.7, then draining at 3 a second
    EXPECT_LE(slider.value(), 49.7f);
    EXPECT_EQ(slider.maxValue(), 50);
}

TEST_F(GaugeTest, CoinPilesFollowTheFirstLevelAndGoAtRest) {
    const std::vector<engine::GameObject*>& piles = game.m.uIManager->moneys;
    TapTimes(16);
    EXPECT_TRUE(piles[0]->activeSelf());
    EXPECT_FALSE(piles[1]->activeSelf());
    TapTimes(15);
    EXPECT_TRUE(piles[1]->activeSelf());
    // No frame runs between this call and the checks, so the piles and the multiplier must be
    // hidden by the change of value itself.
    slider.SetValue(0);
    for (engine::GameObject* pile : piles) EXPECT_FALSE(pile->activeSelf());
    EXPECT_FALSE(gauge.bonusGold->gameObject().activeSelf());
}

TEST_F(GaugeTest, EachLevelHasItsMaximumAndColours) {
    // The second fill carries the colour of the level below, so each row's previous colour is the
    // fill of the row above it.
    struct Row {
        int level;
        float max;
        engine::Color fill;
        engine::Color previous;
    };
    const Row rows[] = {{2, 50, {0.439f, 1, 0.145f, 1}, {1, 0.36f, 0.145f, 1}},
                        {3, 55, {0.145f, 0.937f, 1, 1}, {0.439f, 1, 0.145f, 1}},
                        {4, 60, {1, 1, 0.145f, 1}, {0.145f, 0.937f, 1, 1}},
                        {5, 65, {1, 0.145f, 0.88f, 1}, {1, 1, 0.145f, 1}},
                        {6, 70, {0.643f, 0.145f, 1, 1}, {1, 0.145f, 0.88f, 1}},
                        {7, 75, {1, 1, 1, 1}, {0.643f, 0.145f, 1, 1}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        gold.SetMaxValueAndColor(row.level);
        EXPECT_EQ(slider.maxValue(), row.max);
        EXPECT_EQ(gold.donationBoxSliderFill->color, row.fill);
        EXPECT_EQ(gold.donationBoxSliderFill2->color, row.previous);
    }
    // Level 1 sets only its maximum; a level outside the table only the maximum 999.
    gold.SetMaxValueAndColor(1);
    EXPECT_EQ(slider.maxValue(), 45);
    // The loop ended on level 7, so unchanged colours are those of the last row. These checks
    // depend on running after the loop.
    EXPECT_EQ(gold.donationBoxSliderFill->color, rows[5].fill);
    gold.SetMaxValueAndColor(8);
    EXPECT_EQ(slider.maxValue(), 999);
    EXPECT_EQ(gold.donationBoxSliderFill->color, rows[5].fill);
}

TEST_F(GaugeTest, LeavingLevelTwoHidesTheMultiplierOnlyOutsideTheDrainingPhase) {
    game.m.catCaching->catLayout = {3, -1, -1, -1, -1, -1};
    gauge.gaugeMaxLevel = 1;
    gauge.SetGaugeMaxLevel();  // G = 2
    for (const bool draining : {false, true}) {
        SCOPED_TRACE(draining);
        TapTimes(45);
        ASSERT_EQ(gauge.currrentLevel, 2);
        // The flag is set by hand so that both phases can be tried from the same gauge state.
        gauge.isDecrease = draining;
        slider.SetValue(0);
        EXPECT_EQ(gauge.currrentLevel, 1);
        // Falling a level refills the slider to 0.3 below the lower maximum: 45 - 0.3 = 44.7.
        EXPECT_FLOAT_EQ(slider.value(), 44.7f);
        EXPECT_EQ(gauge.bonusGold->gameObject().activeSelf(), draining);
        // A zero at level 1 ends the cycle and clears the draining flag, so the second pass again
        // needs exactly 45 taps to reach level 2.
        slider.SetValue(0);  // back to rest
        ASSERT_FALSE(gauge.isDecrease);
    }
}

// One flag, isFever, selects which skill ActivateSkill and InitializeTimeRemaining work on: true
// for fever, false for auto click. The cases therefore set it before each call that depends on it.
class SkillTest : public testing::Test {
protected:
    EconomyScene game;
    CatManager& skills = *game.m.catManager;
};

TEST_F(SkillTest, FeverCountsDownThenCoolsDown) {
    skills.CatManagerStart();
    skills.isFever = true;
    skills.ActivateSkill(false);
    // The first second is taken off at the start, so a 30 second fever opens with 00:29. It shows
    // 00:00 after 29 s but stays active for one more second, and only then does the multiplier
    // return to 1.
    EXPECT_EQ(skills.feverTimeText->text, "00:29");
    EXPECT_FLOAT_EQ(skills.feverFigures, skills.CalculateFeverFigures(0));
    game.Advance(29);
    EXPECT_EQ(skills.feverTimeText->text, "00:00");
    EXPECT_EQ(skills.eFieverState, CatManager::EFieverState::Proceeding);
    game.Advance(1);
    EXPECT_EQ(skills.eFieverState, CatManager::EFieverState::DuringCoolTime);
    EXPECT_EQ(skills.feverFigures, 1);
}

TEST_F(SkillTest, RestoredCooldownOf600SecondsShowsTenMinutes) {
    skills.feverCooldownTime = 600;
    skills.autoClickCooldownTime = 1;  // one second or less counts as over
    skills.CatManagerStart();
    EXPECT_EQ(skills.feverTimeText->text, "10:00");
    EXPECT_EQ(skills.eAutoClickState, CatManager::EAutoClickState::Ready);
    game.Advance(1);
    EXPECT_EQ(skills.feverTimeText->text, "09:59");
    // 1 + 599 s bring the text to 00:00 while the skill is still cooling; a cooldown of 600
    // becomes ready at 601 s.
    game.Advance(599);
    EXPECT_EQ(skills.feverTimeText->text, "00:00");
    EXPECT_EQ(skills.eFieverState, CatManager::EFieverState::DuringCoolTime);
    game.Advance(1);
    EXPECT_EQ(skills.eFieverState, CatManager::EFieverState::Ready);
    // 3725 s is 1 h 2 min 5 s. The hours are dropped and not carried into the minutes.
    EXPECT_EQ(skills.ReturnMinAndSecFormat(3725), "02:05");
}

TEST_F(SkillTest, ResetCostsTenFishAndRefusesWithoutThem) {
    skills.feverCooldownTime = 300;
    skills.CatManagerStart();
    skills.isFever = true;
    // One fish short of the price: neither the cooldown nor the fish may change. With 12 fish the
    // same call leaves 12 - 10 = 2.
    game.m.fishManager->fish = 9;
    skills.InitializeTimeRemaining(false);
    EXPECT_EQ(skills.eFieverState, CatManager::EFieverState::DuringCoolTime);
    EXPECT_EQ(game.m.fishManager->fish, 9);
    game.m.fishManager->fish = 12;
    skills.InitializeTimeRemaining(false);
    EXPECT_EQ(skills.eFieverState, CatManager::EFieverState::Ready);
    EXPECT_EQ(game.m.fishManager->fish, 2);
    // The cancelled cooldown step never comes back to disturb a new fever.
    skills.ActivateSkill(false);
    game.Advance(2);
    EXPECT_EQ(skills.eFieverState, CatManager::EFieverState::Proceeding);
    // A new fever starts at 00:29 and two seconds later must read 00:27; a leftover cooldown step
    // would show up as another time or state.
    EXPECT_EQ(skills.feverTimeText->text, "00:27");
}

TEST_F(SkillTest, UpgradesNeedFish) {
    skills.CatManagerStart();
    game.m.fishManager->fish = 0;
    skills.UpgradeFeverTime();
    skills.UpgradeAutoClick();
    EXPECT_EQ(skills.feverLevel, 0);
    EXPECT_EQ(skills.autoclickLevel, 0);
    game.m.fishManager->fish = 100000;
    skills.UpgradeAutoClick();
    EXPECT_EQ(skills.autoclickLevel, 1);
    // The upgrade must also renew the duration in use, not just the level.
    EXPECT_EQ(skills.autoClickDuration, skills.CalculateAutoClickTime(1));
    EXPECT_LT(game.m.fishManager->fish, 100000);
}

TEST_F(SkillTest, FeverDuringAutoClickMultipliesItsTaps) {
    GoldManager& gold = *game.m.goldManager;
    gold.goldStorageList = {0};
    gold.goldPerClick = 10;
    skills.CatManagerStart();
    skills.isFever = false;
    skills.ActivateSkill(false);
    EXPECT_EQ(gold.totalGoldPerClick, 10);
    skills.isFever = true;
    skills.ActivateSkill(false);
    // Automatic taps are 0.07 s apart, so 0.1 s brings another one under fever. With the level 0
    // multiplier of 1.5 the total becomes 10 x 1.5 = 15.
    game.Advance(0.1);
    EXPECT_EQ(gold.totalGoldPerClick, 10 * static_cast<double>(skills.CalculateFeverFigures(0)));
}

TEST_F(SkillTest, UpgradeScreenAndPopupTexts) {
    skills.CatManagerStart();
    // Level 0 of a fever that adds 0.25 a level: x1.5 now, x1.75 after the next upgrade.
    ASSERT_FLOAT_EQ(skills.CalculateFeverFigures(0), 1.5f);
    // The screen shows the level one higher than it is stored: level 0 reads Lv.1.
    EXPECT_EQ(skills.FeverLevel->text, "Lv.1");
    EXPECT_EQ(skills.upgradeNextLevelContent->text, "강화 시 골드 1.75배 획득");
    EXPECT_EQ(skills.upgradeAutoClcikText->text, "냥냥모드 20초");
    EXPECT_EQ(skills.autoClickNextText->text,
              "강화 시 " + std::to_string(skills.CalculateAutoClickTime(1)) + "초 동안 자동 클릭");

    const engine::Color grey{0.66f, 0.66f, 0.66f, 1};
    skills.AcitveFeverPopup();
    EXPECT_TRUE(skills.RemainingTimePopup->activeSelf());
    EXPECT_EQ(skills.skillExplainText->text, "30초 동안 골드 1.5배 획득\n<size=45>재사용 대기 시간:</size>");
    EXPECT_EQ(skills.popupRemainingTime->text, "사용 가능");
    EXPECT_EQ(skills.skillAdButton->color, engine::Color::White());
    // The reset button is grey and the start button white because the skill is ready; during a
    // cooldown the start button turns grey.
    EXPECT_EQ(skills.InitializeButton->color, grey);
    EXPECT_EQ(skills.popupSkillImage[0]->sprite, skills.popupSkillSprite[0]);

    // Nothing to reset while the skill is ready.
    skills.InitializeTimeRemaining(false);
    EXPECT_EQ(game.m.uIManager->puchaseFailedText->text, "재사용 대기 시간이 없습니다.");
}

TEST_F(SkillTest, ACoolingSkillRefusesToStartAndItsPopupFollowsTheCountdown) {
    skills.autoClickCooldownTime = 90;
    skills.CatManagerStart();
    skills.AcitveAutoClickPopup();
    EXPECT_EQ(skills.skillExplainText->text, "20초 동안 자동 클릭\n<size=45>재사용 대기 시간:</size>");
    game.Advance(1.02);  // the popup copies the time text on the frame after it changed
    EXPECT_EQ(skills.popupRemainingTime->text, "01:29");
    EXPECT_EQ(skills.skillAdButton->color, (engine::Color{0.66f, 0.66f, 0.66f, 1}));
    skills.StartSelectedSkill();
    EXPECT_EQ(game.m.uIManager->puchaseFailedText->text, "아직 대기 시간이 남았습니다.");
    EXPECT_EQ(skills.eAutoClickState, CatManager::EAutoClickState::DuringCoolTime);
}

TEST_F(SkillTest, AutoClickTapsAtOnceThenAtMostOncePerFrameForTwentySeconds) {
    GoldManager& gold = *game.m.goldManager;
    gold.goldStorageList = {0};
    gold.goldPerClick = 1;
    skills.CatManagerStart();
    skills.isFever = false;
    skills.ActivateSkill(false);
    EXPECT_EQ(gold.goldStorageList[0], 1);  // the first tap comes at once
    float last = 1;
    // 20 x 50 frames of 0.02 s make up the 20 seconds of the skill. Checking the gain per frame
    // catches several taps being paid out at once.
    for (int frame = 0; frame < 20 * 50; ++frame) {
        game.Advance(0.02);
        ASSERT_LE(gold.goldStorageList[0] - last, 1) << "frame " << frame;
        last = gold.goldStorageList[0];
    }
    EXPECT_EQ(skills.eAutoClickState, CatManager::EAutoClickState::DuringCoolTime);
    // One tap every 0.07 s, taken on the first frame after it is due (every fourth frame of 0.02 s).
    EXPECT_EQ(last, 1 + 20 / 0.08);
    // One second more shows that the tapping stopped with the skill.
    game.Advance(1);
    EXPECT_EQ(gold.goldStorageList[0], last);
}

}  // namespace
