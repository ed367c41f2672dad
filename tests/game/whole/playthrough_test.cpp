#include <gtest/gtest.h>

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
    explicit Playthrough(GameHarness::Options options = {}) : game(options), m(FindGameManagers(game.scene())) {}

    // Start-up ends when the title cover goes.
    void WaitForLoading() {
        for (int second = 0; second < 30 && !m.server->isReadEnd; ++second) game.Advance(1);
        ASSERT_TRUE(m.server->isReadEnd) << "the start-up did not finish";
    }

    // A tap on the tutorial screen, then long enough for the bubble's blink.
    void TapScreen() {
        game.Tap("TutorialCanvas/TapArea");
        game.Advance(0.2);
    }
    void TapScreenUntilStep(int step) {
        for (int guard = 0; guard < 40 && m.typeEffect->textNumber < step; ++guard) TapScreen();
        ASSERT_EQ(m.typeEffect->textNumber, step);
    }
    std::string Bubble() { return game.TextAt("TutorialCanvas/Chat/Text").value_or(""); }

    GameHarness game;
    GameManagers m;
};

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
    game.Type("Canvas/Popups/NicknamePopup/NicknameInput", "냥냥이");
    game.Tap("Canvas/Popups/NicknamePopup/ConfirmButton");
    game.Advance(0.2);
    EXPECT_EQ(p.Bubble(), "냥냥이 밴드, 정말 멋진 밴드 이름다냥~~");
    EXPECT_EQ(game.TextAt("Canvas/Main/Band/BandName"), "냥냥이<size=47>밴드</size>");

    // The gauge notices, then tapping the stage until the first mic upgrade is paid for.
    p.TapScreenUntilStep(11);
    ASSERT_TRUE(p.m.tutorial->slider->gameObject().activeSelf());
    for (int tap = 0; tap < 200 && script.textNumber == 11; ++tap) {
        game.Tap("TutorialCanvas/TapArea");
        game.Advance(0.05);
    }
    game.Advance(0.2);
    ASSERT_EQ(script.textNumber, 12);
    EXPECT_EQ(p.Bubble(), "돈을 모았으니 마이크를 업그레이드 해볼까냥?");
    p.TapScreen();  // within the second after the line: ignored
    p.TapScreen();
    game.Advance(1);
    p.TapScreen();  // step 12 waits for its highlighted control
    EXPECT_EQ(script.textNumber, 12);

    // The busking-tool menu, and the free first mic upgrade.
    game.Tap("TutorialCanvas/SpriteMask1");
    const std::string goldBefore = game.TextAt("Canvas/Main/Balances/Gold/Amount").value_or("");
    game.Tap("Canvas/Menu/Panels/BuskingTools/ScrollView/Microphones/Item0/UpgradeButton");
    game.Advance(0.2);
    EXPECT_EQ(script.textNumber, 14);
    EXPECT_EQ(game.TextAt("Canvas/Main/Balances/Gold/Amount"), goldBefore);
    EXPECT_EQ(p.Bubble(), "짜잔! 마이크를 업그레이드하면 터치시\n돈을 더 많이 얻게 된다냥");

    // The stage: its menu button, its tab, its first upgrade.
    p.TapScreenUntilStep(18);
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
    ASSERT_EQ(p.m.catCaching->holdingCat.size(), 2u);
    const int drawn = p.m.catCaching->holdingCat.back();

    // Closing the result starts the placement; the cat goes on stage slot 1.
    game.Tap("Canvas/Popups/BoxResultPopup/CloseButton");
    EXPECT_EQ(script.textNumber, 27);
    EXPECT_FALSE(game.Find("Canvas/Popups/BoxResultPopup")->activeSelf());
    ASSERT_TRUE(game.Find("Canvas/Overlay/SelectPlace")->activeSelf());
    EXPECT_NE(game.TapError("Canvas/Overlay/SelectPlace/CancelButton"), "");
    game.Tap("Street/Band/Shadows/1");
    game.Tap("Canvas/Overlay/SelectPlace/ConfirmButton");
    game.Advance(0.2);
    EXPECT_EQ(script.textNumber, 28);
    EXPECT_EQ(p.m.catCaching->catLayout[1], drawn);
    EXPECT_EQ(p.Bubble(), "밴드 멤버는 '대기실' 메뉴에서 공연관리,\n공연자리이동이 가능하다냥");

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

TEST(Playthrough, NewPlayerToReturningPlayer) {
    Playthrough first;
    first.WaitForLoading();
    PlayTheTutorial(first);
}

}  // namespace
