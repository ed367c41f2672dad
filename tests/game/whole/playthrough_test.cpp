/*
 * Plays one account through three starts of the game on the same data directory and checks that
 * what was on screen and in memory is what gets stored and restored. The first run goes through
 * the tutorial and a long session, the second comes back a day later and the third starts again on
 * that same day. Each step builds on the state left by the one before, so the helpers can't be
 * reordered or run alone. Between runs, Memory takes a picture of the managers in the shape of the
 * stored tables, and ExpectSame compares it with the rows.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/CatManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/CutScene.h"
#include "game/progress/Mission.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "support/GameHarness.h"

namespace {

// One player's whole story, on the real game and the real embedded backend: a brand-new account
// through the tutorial and a first session, then a return a day later. Everything a player can
// reach on screen is done by tapping it; `invoke` only where the game has no control.
class Playthrough {
public:
    // The managers are looked up in the scene of the harness, so `game` has to be declared, and
    // thereby built, before `m`.
    explicit Playthrough(GameHarness::Options options = {}) : game(options), m(FindGameManagers(game.scene())) {}

    // Start-up ends when the title cover goes.
    void WaitForLoading() {
        // Waits at most 300 steps of 0.1, which is 30 seconds of game time, and stops as soon as
        // start-up reports its end.
        for (int step = 0; step < 300 && !m.server->isReadEnd; ++step) game.Advance(0.1);
        ASSERT_TRUE(m.server->isReadEnd) << "the start-up did not finish";
    }

    // A tap on the tutorial screen, then long enough for the bubble's blink.
    void TapScreen() {
        game.Tap("@Tutorial.backGroundImage");
        game.Advance(0.2);
    }
    // Does nothing if the step is already reached. The check is for equality, so a tap that skips
    // past the wanted step fails here too, and the guard keeps a step that ignores taps from
    // looping forever.
    void TapScreenUntilStep(int step) {
        for (int guard = 0; guard < 40 && m.typeEffect->textNumber < step; ++guard) TapScreen();
        ASSERT_EQ(m.typeEffect->textNumber, step);
    }
    // A missing label reads as empty text, so the comparison in the caller fails with a readable
    // message.
    std::string Bubble() { return game.TextAt("TutorialCanvas/Chat/Text").value_or(""); }

    GameHarness game;
    GameManagers m;
};

// Walks the script by its step number. Some steps move on with a tap anywhere, others only through
// their highlighted control, and for several of these the test first taps the screen to show that
// the step holds. A fatal assertion leaves this function only; the test that called it goes on.
void PlayTheTutorial(Playthrough& p) {
    GameHarness& game = p.game;
    TypeEffect& script = *p.m.typeEffect;
    ASSERT_TRUE(p.m.server->tutorialCheck);
    ASSERT_TRUE(game.Find("TutorialCanvas")->activeSelf());

    p.TapScreen();
    EXPECT_EQ(p.Bubble(), "후우..");
    p.TapScreenUntilStep(5);

    // The band name.
    ASSERT_TRUE(game.Find("Canvas/Popups/NicknamePopup")->activeSelf());
    // The same name has to reach two places: the next bubble, and the label in the main view,
    // which adds its own size markup.
    game.Type("Canvas/Popups/NicknamePopup/NicknameInput", "냥냥이");
    game.Tap("Canvas/Popups/NicknamePopup/ConfirmButton");
    game.Advance(0.2);
    EXPECT_EQ(p.Bubble(), "냥냥이 밴드, 정말 멋진 밴드 이름다냥~~");
    EXPECT_EQ(game.TextAt("Canvas/Main/Band/BandName"), "냥냥이<size=47>밴드</size>");

    // The gauge notices, then tapping the stage until the first mic upgrade is paid for.
    p.TapScreenUntilStep(11);
    ASSERT_TRUE(p.m.tutorial->slider->gameObject().activeSelf());
    // Ends when the script leaves step 11 by itself, once enough gold is earned. If that never
    // happens, 200 taps are the limit and the step check below fails.
    for (int tap = 0; tap < 200 && script.textNumber == 11; ++tap) {
        game.Tap("Canvas/Main/StageTap");
        game.Advance(0.05);
    }
    game.Advance(0.2);
    ASSERT_EQ(script.textNumber, 12);
    EXPECT_EQ(p.Bubble(), "돈을 모았으니 마이크를 업그레이드 해볼까냥?");
    p.TapScreen();  // within the second after the line: ignored
    p.TapScreen();
    // With that second over, the next tap is no longer refused for coming too early, so only the
    // wait for the control can hold the step at 12.
    game.Advance(1);
    p.TapScreen();  // step 12 waits for its highlighted control
    EXPECT_EQ(script.textNumber, 12);

    // The busking-tool menu, and the free first mic upgrade.
    game.Tap("TutorialCanvas/SpriteMask1");
    // Kept as the text on screen, so the check below covers what the player sees: the balance
    // reads the same after the free upgrade.
    const std::string goldBefore = game.TextAt("Canvas/Main/Balances/Gold/Amount").value_or("");
    game.Tap("Canvas/Menu/Panels/BuskingTools/ScrollView/Microphones/Item0/UpgradeButton");
    game.Advance(0.2);
    EXPECT_EQ(script.textNumber, 14);
    EXPECT_EQ(game.TextAt("Canvas/Main/Balances/Gold/Amount"), goldBefore);
    EXPECT_EQ(p.Bubble(), "짜잔! 마이크를 업그레이드하면 터치시\n돈을 더 많이 얻게 된다냥");

    // The stage: its menu button, its tab, its first upgrade.
    p.TapScreenUntilStep(18);
    // One tap more than needed, to show that step 18 doesn't give way to the plain screen. The
    // mask button and the tab then carry it to 20.
    p.TapScreen();
    EXPECT_EQ(script.textNumber, 18);
    game.Tap("TutorialCanvas/MaskButton");
    game.Tap("Canvas/Menu/Panels/BuskingTools/Tabs/Tab2");
    EXPECT_EQ(script.textNumber, 20);
    game.Tap("Canvas/Menu/Panels/BuskingTools/ScrollView/Stages/Item0/UpgradeButton");
    game.Advance(0.2);
    EXPECT_EQ(script.textNumber, 21);

    // The shop and the normal box.
    p.TapScreenUntilStep(23);
    p.TapScreen();
    EXPECT_EQ(script.textNumber, 23);
    game.Tap("TutorialCanvas/MaskButton");
    game.Advance(0.2);
    EXPECT_EQ(p.Bubble(), "일반 박스 뽑기 해보라냥!");
    p.TapScreenUntilStep(25);
    p.TapScreen();
    EXPECT_EQ(script.textNumber, 25);
    game.Tap("TutorialCanvas/MaskButton");
    game.Advance(2);
    ASSERT_TRUE(game.Find("Canvas/Popups/BoxResultPopup")->activeSelf());
    // The count is checked before back() is used, which would be undefined on an empty list. The
    // drawn cat is the last entry, and its number is compared with the stage layout later.
    ASSERT_EQ(p.m.catCaching->holdingCat.size(), 2u);
    const int drawn = p.m.catCaching->holdingCat.back();

    // Closing the result starts the placement; the cat goes on stage slot 1.
    game.Tap("Canvas/Popups/BoxResultPopup/CloseButton");
    EXPECT_EQ(script.textNumber, 27);
    EXPECT_FALSE(game.Find("Canvas/Popups/BoxResultPopup")->activeSelf());
    ASSERT_TRUE(game.Find("Canvas/Overlay/SelectPlace")->activeSelf());
    // TapError gives the reason why a control can't be tapped, and empty text when it can. The
    // tutorial must not let the player cancel the placement, so a reason is expected here.
    EXPECT_NE(game.TapError("Canvas/Overlay/SelectPlace/CancelButton"), "");
    // The number of the shadow is the index in catLayout, so the drawn cat must turn up at
    // catLayout[1].
    game.Tap("Street/Band/Shadows/1");
    game.Tap("Canvas/Overlay/SelectPlace/ConfirmButton");
    game.Advance(0.2);
    EXPECT_EQ(script.textNumber, 28);
    EXPECT_EQ(p.m.catCaching->catLayout[1], drawn);
    EXPECT_EQ(p.Bubble(), "밴드 멤버는 '대기실' 메뉴에서 공연관리,\n공연자리이동이 가능하다냥");

    // The last line is still shown at step 34; it takes one more tap to close the tutorial and
    // hand over the game.
    p.TapScreenUntilStep(34);
    EXPECT_EQ(p.Bubble(), "렛츠 냥냥 타임~!~!!");
    p.TapScreen();

    // The end: the game is the player's.
    EXPECT_FALSE(p.m.server->tutorialCheck);
    EXPECT_FALSE(game.Find("TutorialCanvas")->activeSelf());
    EXPECT_TRUE(game.Find("Canvas/Popups/IntroRanking")->activeSelf());
    EXPECT_TRUE(game.Find("Canvas/Main/SkillChats/SkillChat0")->activeSelf());
    game.Advance(1);
    EXPECT_TRUE(game.Find("Canvas/Main/Chatting")->activeSelf());
}

int Fish(Playthrough& p) { return p.m.fishManager->fish; }

// The reward popup that jelly, silk and fish come in.
void CloseRewardPopup(GameHarness& game) {
    // The popup has to be open already. If it isn't, the function returns here without trying the
    // tap.
    ASSERT_TRUE(game.Find("Canvas/Overlay/RewardPopup")->activeSelf());
    game.Tap("Canvas/Overlay/RewardPopup/CloseButton");
    EXPECT_FALSE(game.Find("Canvas/Overlay/RewardPopup")->activeSelf());
}

// The bar button is tapped only while the panel is closed, so this can be called again for another
// tab with the panel still open. The callers use tab 0 for microphones, 2 for stages and 4 for
// donation boxes.
void OpenBuskingTools(GameHarness& game, int tab) {
    if (!game.Find("Canvas/Menu/Panels/BuskingTools")->activeSelf()) game.Tap("Canvas/Menu/Bar/BuskingTool");
    game.Tap("Canvas/Menu/Panels/BuskingTools/Tabs/Tab" + std::to_string(tab));
}

// The tab with this list must be open. `levels` refers to the manager's own list, so each pass
// sees the effect of the last tap; a copy would never change and the loop would run to its limit.
// Only the first tool of the list is upgraded, and its level must end exactly on the target.
void UpgradeTool(Playthrough& p, const std::string& list, std::vector<int>& levels, int toLevel) {
    for (int guard = 0; guard < 40 && levels[0] < toLevel; ++guard) {
        p.game.Tap("Canvas/Menu/Panels/BuskingTools/ScrollView/" + list + "/Item0/UpgradeButton");
        p.game.Advance(0.05);
    }
    EXPECT_EQ(levels[0], toLevel) << list;
}

// The button only opens a popup; the skill starts from there.
void StartSkill(GameHarness& game, const char* skill) {
    game.Tap(std::string("Canvas/Main/Skills/") + skill);
    ASSERT_TRUE(game.Find("Canvas/Popups/RemainingTimePopup")->activeSelf());
    game.Tap("Canvas/Popups/RemainingTimePopup/StartButton");
}

// The order matters: the test gold pays for the upgrades, the upgrades and both skills meet the
// mission goals, and the cat on slot 0 is there before the equipment is handed out. Fish is
// compared with a value read just before each later step, since several sources add to it.
void PlayTheFirstSession(Playthrough& p) {
    GameHarness& game = p.game;
    GameManagers& m = p.m;

    // The leaders of the rankings, then the street.
    game.Tap("Canvas/Popups/IntroRanking/CloseButton");
    EXPECT_FALSE(game.Find("Canvas/Popups/IntroRanking")->activeSelf());
    // Index 0 is the lowest digit in base 10000, so "greater than before" holds as long as thirty
    // taps earn too little to carry into the next digit.
    const float firstDigit = m.goldManager->goldStorageList[0];
    const int clicksBefore = m.mission->dailyClickCount;
    for (int tap = 0; tap < 30; ++tap) {
        game.Tap("Canvas/Main/StageTap");
        game.Advance(0.1);
    }
    EXPECT_GT(m.goldManager->goldStorageList[0], firstDigit);
    EXPECT_EQ(m.mission->dailyClickCount, clicksBefore + 30);

    // The first attendance day pays fish.
    game.Tap("Canvas/Main/PopupButtons/Attendance");
    game.Tap("Canvas/Popups/AttendancePopup/ClaimButton");
    // An exact amount is possible here because the account has had no fish until now. The coupon
    // below adds 500 to these 30, which gives 530.
    EXPECT_EQ(Fish(p), 30);
    EXPECT_TRUE(game.Find("Canvas/Popups/AttendancePopup/Day1/Cover")->activeSelf());
    CloseRewardPopup(game);
    game.Tap("Canvas/Popups/AttendancePopup/CloseButton");

    // A coupon from the options.
    game.Tap("Canvas/Main/PopupButtons/Setting");
    game.Tap("Canvas/Popups/SettingPopup/CouponButton");
    game.Type("Canvas/Popups/CouponPopup/CouponInput", "PAWSTREETOPEN");
    game.Tap("Canvas/Popups/CouponPopup/ConfirmButton");
    game.Advance(0.5);
    EXPECT_EQ(Fish(p), 530);
    EXPECT_FALSE(game.Find("Canvas/Popups/CouponPopup")->activeSelf());
    game.Tap("Canvas/Popups/SettingPopup/CloseButton");

    // The busking tools up to the first mission level's goals, on gold no player could tap
    // together in a test (the developer's gold has no control).
    game.Invoke("GoldManager.AddTestGold");
    CloseRewardPopup(game);  // it comes with fish
    OpenBuskingTools(game, 0);
    UpgradeTool(p, "Microphones", m.upgradeManager->mikeLevels, 19);
    OpenBuskingTools(game, 2);
    UpgradeTool(p, "Stages", m.upgradeManager->stageLevels, 19);
    OpenBuskingTools(game, 4);
    UpgradeTool(p, "DonationBoxes", m.upgradeManager->donationBoxLevels, 17);
    game.Advance(1);

    // Both skills once.
    StartSkill(game, "Fever");
    // Time passes after each start, and the counts are read only when both skills have had their
    // turn.
    game.Advance(31);
    StartSkill(game, "AutoClick");
    game.Advance(25);
    EXPECT_EQ(m.mission->feverTimeCount, 1);
    EXPECT_EQ(m.mission->autoClickCount, 1);

    // The missions of level 1: five claims, then the level's own row.
    game.Tap("Canvas/Main/PopupButtons/Mission");
    // Read after the skills and before the first claim, so that the difference below holds mission
    // rewards only.
    const int fishBeforeMissions = Fish(p);
    // Buttons 1 to 5 are the single missions and button 0 is the row for the whole level, which is
    // claimed last, when missionClear[0] has counted all five.
    for (int position = 1; position <= 5; ++position) game.Tap("@Mission.missionButton[" + std::to_string(position) + "]");
    EXPECT_EQ(m.mission->missionClear[0], 5);
    game.Tap("@Mission.missionButton[0]");
    EXPECT_EQ(m.mission->missionLevel, 2);
    // Five claims of 10 and 50 for the level make 100 fish.
    EXPECT_EQ(Fish(p), fishBeforeMissions + 5 * 10 + 50);
    EXPECT_EQ(game.TextAt("Canvas/Popups/MissionPopup/LevelText"), "2단계 미션");
    game.Tap("Canvas/Popups/MissionPopup/CloseButton");

    // A normal box for gold, and its cat onto stage slot 0 from the waiting room.
    const int boxesBefore = m.shop->normalBoxOpenCount;
    game.Tap("Canvas/Menu/Bar/Shop");
    game.Tap("Canvas/Menu/Panels/[Popup] Shop/ScrollView/Content/Content0/NormalBox");
    game.Advance(2);
    ASSERT_TRUE(game.Find("Canvas/Popups/BoxResultPopup")->activeSelf());
    EXPECT_EQ(m.shop->normalBoxOpenCount, boxesBefore + 1);
    game.Tap("Canvas/Popups/BoxResultPopup/CloseButton");
    // The cells of the waiting room are found by the number of the cat, not by its place in the
    // list of cats held.
    const int cat = m.catCaching->holdingCat.back();
    game.Tap("Canvas/Menu/Bar/WaitingRoom");
    game.Tap("Canvas/Menu/Panels/[Popup]WaitingRoom/Cats/Content/Cell" + std::to_string(cat));
    ASSERT_TRUE(game.Find("Canvas/Popups/CatSettingPopup")->activeSelf());
    game.Tap("Canvas/Popups/CatSettingPopup/CatSettingButton");
    game.Tap("Street/Band/Shadows/0");
    game.Tap("Canvas/Overlay/SelectPlace/ConfirmButton");
    EXPECT_EQ(m.catCaching->catLayout[0], cat);

    // An equipment box for fish, and what came out of it on the cat of slot 0.
    const int fishBeforeBox = Fish(p);
    game.Tap("Canvas/Menu/Bar/Shop");
    game.Tap("Canvas/Menu/Panels/[Popup] Shop/ScrollView/Content/Content0/EquipmentBox");
    game.Advance(2);
    ASSERT_TRUE(game.Find("Canvas/Popups/EquipmentBoxResultPopup")->activeSelf());
    EXPECT_EQ(Fish(p), fishBeforeBox - 200);
    game.Tap("Canvas/Popups/EquipmentBoxResultPopup/CloseButton");
    // What comes out of the box is left to chance, so the rest of this part follows whichever kind
    // it was. It is the first piece the player owns, hence index 0 in the list and Slot0 on
    // screen; at() throws if the list is empty.
    const bool accessory = m.uIManager->isAcc;
    const int item = accessory ? m.catCaching->holdingAccessory.at(0) : m.catCaching->holdingCostume.at(0);
    game.Tap("Canvas/Menu/Bar/WaitingRoom");
    const std::string equipment = "Canvas/Menu/Panels/WaitingRoomEquipment/";
    game.Tap(equipment + (accessory ? "Tabs/Accessory" : "Tabs/Costume"));
    game.Tap(equipment + (accessory ? "Accessories" : "Costumes") + "/Content/Slot0/Cell");
    game.Tap("Canvas/Popups/EquipmentSetting/WearButton");
    ASSERT_TRUE(game.Find("DressUp")->activeSelf());
    // The number of the target is also the index checked in the accessory or costume layout below.
    game.Tap("DressUp/Targets/1");
    game.Tap("DressUp/Canvas/ConfirmButton");
    game.Tap("DressUp/Canvas/CloseButton");
    EXPECT_EQ((accessory ? m.catCaching->accessoryLayout : m.catCaching->costumeLayout)[1], item);
    game.Advance(1);

    // Map 2, its story and the rating prompt that follows it.
    game.Tap("Canvas/Main/PopupButtons/Map");
    game.Tap("Canvas/Popups/[Popup] Map/Pins/Pin2");
    game.Tap("Canvas/Popups/MapInfoPopup/Button");
    EXPECT_EQ(MapManager::mapLevel, 2);
    ASSERT_TRUE(game.Find("Canvas/Overlay/CutScenePopup")->activeSelf());
    // Three taps on the arrow bring the picture number to 3, and the story is closed from there.
    for (int picture = 1; picture <= 3; ++picture) game.Tap("Canvas/Overlay/CutScenePopup/NextArrow");
    EXPECT_EQ(m.cutScene->mCurrentCutNum, 3);
    game.Tap("Canvas/Overlay/CutScenePopup/CloseButton");
    EXPECT_FALSE(game.Find("Canvas/Overlay/CutScenePopup")->activeSelf());
    game.Advance(2);
    ASSERT_TRUE(game.Find("Canvas/Overlay/RatingButtons")->activeSelf());
    EXPECT_EQ(p.Bubble(), "버스킹 공연 즐길만 한가냥?");
    // "No" is tapped twice: both answers have to be given before the buttons and the tutorial
    // canvas are gone.
    game.Tap("Canvas/Overlay/RatingButtons/No");
    game.Tap("Canvas/Overlay/RatingButtons/No");
    EXPECT_FALSE(game.Find("Canvas/Overlay/RatingButtons")->activeSelf());
    EXPECT_FALSE(game.Find("TutorialCanvas")->activeSelf());

    // The first play-time reward (its minutes have long passed).
    const int fishBeforePlayTime = Fish(p);
    game.Tap("Canvas/Main/PlayTime");
    game.Tap("Canvas/Popups/ConnectionTimePopup/ClaimButton");
    EXPECT_EQ(Fish(p), fishBeforePlayTime + 10);
    EXPECT_EQ(m.server->connectionTimeLevel, 2);
    CloseRewardPopup(game);
    game.Advance(30);  // the periodic saves
}

// What the managers hold, in the shape of the stored rows (table, column), for every column the
// game keeps in memory.
nlohmann::json Memory(Playthrough& p) {
    GameHarness& game = p.game;
    // Looks up a field by its name in the state of the manager, so the snapshot is made of plain
    // JSON values that no longer change with the game.
    const auto field = [&game](const char* manager, const char* name) { return game.State(manager)[name]; };
    // The attendance count is worked out from the covers that are showing: with day 1 claimed, one
    // cover is active and the count is 1.
    int attendanceDays = 0;
    for (engine::GameObject* cover : p.m.server->disabledImage) attendanceDays += cover->activeSelf() ? 1 : 0;
    // Outer keys are tables and inner keys are columns, and they must match the stored names even
    // where the field is called something else, as with dailyClick and dailyClickCount. ExpectSame
    // goes through this list alone, so a newly stored column is checked only after it is added
    // here. The current microphone and stage appear twice because two tables hold them.
    return {
        {"item",
         {{"fish", field("FishManager", "fish")},
          {"goldStorageArray", field("GoldManager", "goldStorageList")},
          {"catLayout", field("CatCaching", "catLayout")},
          {"holdingCat", field("CatCaching", "holdingCat")},
          {"catMap", field("CatCaching", "catMap")},
          {"jelly", field("Server", "jelly")},
          {"silk", field("Server", "silk")}}},
        {"upgrade",
         {{"map_Level", field("MapManager", "mapLevel")},
          {"currentMap", field("MapManager", "currentMap")},
          {"mike_Level", field("UpgradeManager", "mikeLevels")},
          {"stage_Level", field("UpgradeManager", "stageLevels")},
          {"donationBox_Level", field("UpgradeManager", "donationBoxLevels")},
          {"autoClickLevel", field("CatManager", "autoclickLevel")},
          {"feverLevel", field("CatManager", "feverLevel")},
          {"normalBoxOpenCount", field("Shop", "normalBoxOpenCount")},
          {"currentTool",
           {{"currentMic", field("UpgradeManager", "currentMic")},
            {"currentStage", field("UpgradeManager", "currentStage")},
            {"currentDonationBox", field("UpgradeManager", "currentDonationBox")}}}}},
        {"mission",
         {{"missionLevel", field("Mission", "missionLevel")},
          {"missionClear", field("Mission", "missionClear")},
          {"feverTimeActivation", field("Mission", "feverTimeCount")},
          {"autoClickActivation", field("Mission", "autoClickCount")},
          {"dailyMissionClear", field("Mission", "dailyMissionClear")},
          {"dailyClick", field("Mission", "dailyClickCount")},
          {"dailyFeverTimeActivation", field("Mission", "dailyFeverTimeCount")},
          {"dailyAutoClickActivation", field("Mission", "dailyAutoClickCount")},
          {"dailyClickSilverCat", field("Mission", "dailySilverCatClickCount")},
          {"dailyClickGoldCat", field("Mission", "dailyGoldCatClickCount")},
          {"temp", field("Shop", "temp")}}},
        {"equipment",
         {{"holdingAccessory", field("CatCaching", "holdingAccessory")},
          {"holdingCostume", field("CatCaching", "holdingCostume")},
          {"accessoryLayout", field("CatCaching", "accessoryLayout")},
          {"costumeLayout", field("CatCaching", "costumeLayout")},
          {"accessoryMap", field("CatCaching", "accessoryMap")},
          {"costumeMap", field("CatCaching", "costumeMap")}}},
        {"ranking",
         {{"CAT_COUNT", p.m.catCaching->holdingCat.size()},
          {"premiumBoxOpenCount", field("Shop", "premiumBoxOpenCount")},
          {"CONNECTION_MIN", field("Server", "connectionMin")}}},
        {"time",
         {{"attendanceCount", attendanceDays},
          {"connectionTimeLevel", field("Server", "connectionTimeLevel")},
          {"feverCooldownTime", field("CatManager", "feverCooldownTime")},
          {"autoClickCooldownTime", field("CatManager", "autoClickCooldownTime")},
          {"adEquipmentBoxSec", field("Shop", "adEquipmentBoxSec")}}},
        {"information",
         {{"currentMic", field("UpgradeManager", "currentMic")},
          {"currentStage", field("UpgradeManager", "currentStage")}}},
    };
}

// Takes the tables from under "rows" if the dump has that wrapper, otherwise the dump itself is
// the tables.
nlohmann::json StoredRows(Playthrough& p) {
    nlohmann::json rows = p.game.host()->backend().DumpMyRows();
    return rows.contains("rows") ? rows["rows"] : rows;
}

// Every column in `held` has the same value in `rows`; `skip` names the columns not compared.
void ExpectSame(const nlohmann::json& rows, const nlohmann::json& held, const std::vector<std::string>& skip = {}) {
    // The comparison goes one way: columns that are stored but absent from `held` are ignored.
    for (const auto& [table, columns] : held.items())
        for (const auto& [column, value] : columns.items()) {
            if (std::find(skip.begin(), skip.end(), table + "." + column) != skip.end()) continue;
            // Comes before the lookup below because reading a missing key from a const JSON object
            // is undefined. A missing column ends the whole comparison, while differing values are
            // all reported.
            ASSERT_TRUE(rows.contains(table) && rows[table].contains(column)) << table << "." << column << " not stored";
            EXPECT_EQ(rows[table][column], value) << table << "." << column;
        }
}

// Puts the digits together from the highest down, each worth 10000 times the one before it in the
// list: [5, 2] gives 2 * 10000 + 5 = 20005. Testing i before it is lowered keeps the unsigned
// index from wrapping, and an empty list gives 0.
double Gold(const nlohmann::json& digits) {
    double gold = 0;
    for (std::size_t i = digits.size(); i-- > 0;) gold = gold * 10000 + digits[i].get<double>();
    return gold;
}

// Empties the directory each time it is called, so the test calls it once, before the first run,
// and passes the path on. A second call between runs would wipe the player.
std::filesystem::path PlayerDataDir() {
    auto dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-playthrough-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// `yesterday` is the snapshot from the end of the first session. The function separates what must
// survive the night, such as fish, mission level and map, from what must start over, such as the
// click count and the play-time level, which had reached 2.
void PlayTheNextDay(Playthrough& p, const nlohmann::json& yesterday) {
    GameHarness& game = p.game;
    GameManagers& m = p.m;
    EXPECT_FALSE(m.server->tutorialCheck);
    EXPECT_FALSE(game.Find("TutorialCanvas")->activeSelf());
    EXPECT_EQ(game.TextAt("Canvas/Main/Band/BandName"), "냥냥이<size=47>밴드</size>");

    // A new day: the day's counts start again and today's free draw is there.
    EXPECT_EQ(m.mission->dailyClickCount, 0);
    EXPECT_EQ(m.server->connectionTimeLevel, 1);
    // The free draw is a marker in the shop's list, present while the draw is unused. The draw
    // further down has to take it out.
    EXPECT_NE(std::find(m.shop->temp.begin(), m.shop->temp.end(), Server::FREE_DRAW_TEMP_NUM), m.shop->temp.end());
    EXPECT_EQ(m.fishManager->fish, yesterday["item"]["fish"]);
    EXPECT_EQ(m.mission->missionLevel, 2);
    EXPECT_EQ(MapManager::mapLevel, 2);

    // The day away pays the offline reward.
    ASSERT_TRUE(game.Find("Canvas/Popups/IntroRanking")->activeSelf());
    game.Tap("Canvas/Popups/IntroRanking/CloseButton");
    ASSERT_TRUE(game.Find("Canvas/Popups/OffLineRewardPopUp")->activeSelf());
    // A copy, not a reference, or the later comparison would set the list against itself.
    const std::vector<float> goldBefore = m.goldManager->goldStorageList;
    game.Tap("Canvas/Popups/OffLineRewardPopUp/NormalButton");
    EXPECT_FALSE(game.Find("Canvas/Popups/OffLineRewardPopUp")->activeSelf());
    EXPECT_NE(m.goldManager->goldStorageList, goldBefore);

    // Today's free draw costs no gold.
    const std::vector<float> goldBeforeDraw = m.goldManager->goldStorageList;
    game.Tap("Canvas/Menu/Bar/Shop");
    game.Tap("Canvas/Menu/Panels/[Popup] Shop/ScrollView/Content/Content0/NormalBox");
    // Compared straight after the tap, before any time is advanced, because the gold paid per
    // second would change the balance.
    EXPECT_EQ(m.goldManager->goldStorageList, goldBeforeDraw);
    EXPECT_EQ(std::find(m.shop->temp.begin(), m.shop->temp.end(), Server::FREE_DRAW_TEMP_NUM), m.shop->temp.end());
    game.Advance(2);
    game.Tap("Canvas/Popups/BoxResultPopup/CloseButton");

    // The second attendance day.
    const int fishBefore = Fish(p);
    // The second day pays 50 fish where the first paid 30, so this also shows that the attendance
    // count was kept overnight.
    game.Tap("Canvas/Main/PopupButtons/Attendance");
    game.Tap("Canvas/Popups/AttendancePopup/ClaimButton");
    EXPECT_EQ(Fish(p), fishBefore + 50);
    CloseRewardPopup(game);
    game.Tap("Canvas/Popups/AttendancePopup/CloseButton");
    game.Advance(30);
}

// Each run is closed by its own scope before the next one opens the same directory. The snapshots
// are declared outside those scopes because they have to outlive the game they were taken from.
TEST(Playthrough, NewPlayerToReturningPlayer) {
    const std::filesystem::path dir = PlayerDataDir();
    nlohmann::json yesterday;
    {
        Playthrough first({.dataDir = dir});
        first.WaitForLoading();
        PlayTheTutorial(first);
        PlayTheFirstSession(first);
        // Taken right before quitting, so the rows compared below must hold the very last state
        // and not that of an earlier periodic save.
        yesterday = Memory(first);
        first.game.driver().Quit();
        ExpectSame(StoredRows(first), yesterday);
        // The clock is moved only after the rows have been compared, so the next run on this data
        // starts a day later.
        first.game.driver().RunLine("clock +86400");
    }

    nlohmann::json held;
    nlohmann::json stored;
    {
        Playthrough next({.dataDir = dir});
        next.WaitForLoading();
        PlayTheNextDay(next, yesterday);
        // This time the player leaves through the game's own quit dialog.
        for (int press = 0; press < 4 && !next.game.Find("Canvas/Overlay/GameEndPopUp")->activeSelf(); ++press) {
            // Open panels take the back key first, so it may need several presses to reach the
            // quit dialog; four are the limit.
            next.game.driver().Key("back");
            next.game.Advance(0.5);  // a panel slides out
        }
        ASSERT_TRUE(next.game.Find("Canvas/Overlay/GameEndPopUp")->activeSelf());
        // Has to come before the quit button is tapped, as the state that the game is expected to
        // store on its way out.
        held = Memory(next);
        next.game.Tap("Canvas/Overlay/GameEndPopUp/QuitButton");
        // One frame is run after the tap, and the game must have quit by the end of it.
        next.game.Frames(1);
        EXPECT_TRUE(next.game.engine().hasQuit());
        stored = StoredRows(next);
        ExpectSame(stored, held);
    }

    // A last start on the same day restores all of it (the timers have run on meanwhile).
    Playthrough again({.dataDir = dir});
    again.WaitForLoading();
    const nlohmann::json restored = Memory(again);
    // Here the restored game is checked against the rows stored at the last quit. The skipped
    // columns are those that go on changing with time after the start, so an exact match can't be
    // expected of them.
    ExpectSame(stored, restored,
               {"item.goldStorageArray", "time.feverCooldownTime", "time.autoClickCooldownTime",
                "time.adEquipmentBoxSec", "ranking.CONNECTION_MIN"});
    // The gold per second is paid from the first frame of play on.
    const double earned = Gold(restored["item"]["goldStorageArray"]) - Gold(stored["item"]["goldStorageArray"]);
    // The gold gained since the rows were stored must be whole payments: at 12 per second, 36
    // leaves no remainder while 40 leaves 4. A rate of zero fails as well, since fmod then gives
    // NaN, which equals nothing.
    const double perSecond = again.m.goldManager->goldPerSecond;
    EXPECT_GT(earned, 0);
    EXPECT_EQ(std::fmod(earned, perSecond), 0) << earned << " is not a whole number of seconds' gold";
    std::filesystem::remove_all(dir);
}

}  // namespace
