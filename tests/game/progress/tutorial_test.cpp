#include <gtest/gtest.h>

#include <string>

#include "game/economy/GoldManager.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "support/GameHarness.h"
#include "support/ShippedCharts.h"

namespace {

// The script driven as a player and the rest of the game would drive it.
class TutorialTest : public testing::Test {
protected:
    void SetUp() override {
        m = FindGameManagers(game.scene());
        LoadShippedCharts(*m.server);
        m.goldManager->goldStorageList = {0};
        m.tutorial->canvas->SetActive(true);
        game.Frames(1);
    }
    TypeEffect& script() { return *m.typeEffect; }
    Tutorial& tutorial() { return *m.tutorial; }
    // A tap on the tutorial screen once the bubble's blink is over.
    void TapScreen() {
        game.Tap("TutorialCanvas/TapArea");
        game.Advance(0.2);
    }
    void TapScreenUntil(int step) {
        for (int guard = 0; guard < 40 && script().textNumber < step; ++guard) TapScreen();
        ASSERT_EQ(script().textNumber, step);
    }

    GameHarness game;
    GameManagers m;
};

TEST_F(TutorialTest, WholeScriptWithItsGuardedSteps) {
    EXPECT_TRUE(m.server->tutorialCheck);
    TapScreen();
    EXPECT_EQ(script().chatText->text, "후우..");
    EXPECT_EQ(script().TitleText->text, "노래하는 고양이");
    EXPECT_TRUE(tutorial().chat->activeSelf());
    TapScreenUntil(3);
    EXPECT_EQ(script().TitleText->text, "매니저 고양이");

    // Step 4 asks for the band name; the script waits until one is accepted.
    TapScreenUntil(5);
    EXPECT_TRUE(m.server->nicknameSetPopup->activeSelf());
    EXPECT_FALSE(tutorial().chat->activeSelf());  // an action-only step stays hidden after its blink
    TapScreen();
    EXPECT_EQ(script().textNumber, 5);
    m.server->nameText->text = "냥냥<size=47>밴드</size>";
    tutorial().chat->SetActive(true);
    script().NextText();
    EXPECT_EQ(script().chatText->text, "냥냥 밴드, 정말 멋진 밴드 이름다냥~~");

    // The gauge notices run in the notice bar, then the gold-collection check.
    TapScreenUntil(9);
    EXPECT_TRUE(tutorial().notificationPopUp->activeSelf());
    EXPECT_EQ(script().notificationText->text, "게이지를 다 채우면 1.2배 보너스 피버타임 발동!");
    TapScreenUntil(11);
    EXPECT_TRUE(tutorial().slider->gameObject().activeSelf());
    EXPECT_EQ(tutorial().slider->gameObject().GetChild(3)->GetComponent<engine::Text>()->text,
              "화면을 탭 해서      340원 모으기");
    TapScreen();
    EXPECT_EQ(script().textNumber, 11);
    m.goldManager->goldStorageList = {340};
    game.Advance(0.3);
    EXPECT_EQ(script().textNumber, 12);
    EXPECT_EQ(script().chatText->text, "돈을 모았으니 마이크를 업그레이드 해볼까냥?");
    EXPECT_TRUE(script().sliderCheck);
    game.Advance(1.0);
    EXPECT_FALSE(script().sliderCheck);

    // Step 12 goes on only through its highlighted control; the mic upgrade leaves it.
    TapScreen();
    EXPECT_EQ(script().textNumber, 12);
    game.Tap("TutorialCanvas/SpriteMask1");
    EXPECT_EQ(script().textNumber, 13);
    EXPECT_TRUE(tutorial().whiteImage->activeSelf());
    game.Tap("TutorialCanvas/SpriteMask1");
    EXPECT_EQ(script().textNumber, 13);
    tutorial().PassMike();
    game.Advance(0.2);
    EXPECT_EQ(script().textNumber, 14);
    EXPECT_FALSE(tutorial().whiteImage->activeSelf());

    TapScreenUntil(18);
    EXPECT_TRUE(tutorial().maskButton->activeSelf());
    TapScreen();
    EXPECT_EQ(script().textNumber, 18);
    game.Tap("TutorialCanvas/MaskButton");
    EXPECT_TRUE(script().stageCheck);
    EXPECT_FALSE(tutorial().mikeUpgrade->interactable);
    script().NextText();  // the stage tab
    EXPECT_TRUE(tutorial().mikeUpgrade->interactable);
    tutorial().PassStage();
    game.Advance(0.2);
    EXPECT_EQ(script().textNumber, 21);

    TapScreenUntil(23);
    TapScreen();
    EXPECT_EQ(script().textNumber, 23);
    game.Tap("TutorialCanvas/MaskButton");
    game.Advance(0.2);
    EXPECT_EQ(script().chatText->text, "일반 박스 뽑기 해보라냥!");
    TapScreenUntil(25);
    TapScreen();
    EXPECT_EQ(script().textNumber, 25);
    game.Tap("TutorialCanvas/MaskButton");
    EXPECT_EQ(script().textNumber, 26);
    game.Tap("TutorialCanvas/MaskButton");  // the box is drawn once
    EXPECT_EQ(script().textNumber, 26);

    script().NextText();  // placement starts
    EXPECT_FALSE(tutorial().selectPlaceCancelButton->interactable);
    script().NextText();  // the cat is placed
    EXPECT_TRUE(tutorial().selectPlaceCancelButton->interactable);
    game.Advance(0.2);
    EXPECT_EQ(script().chatText->text, "밴드 멤버는 '대기실' 메뉴에서 공연관리,\n공연자리이동이 가능하다냥");

    TapScreenUntil(34);
    EXPECT_EQ(script().chatText->text, "렛츠 냥냥 타임~!~!!");
    TapScreen();
    EXPECT_FALSE(m.server->tutorialCheck);
    EXPECT_FALSE(tutorial().canvas->activeSelf());
    for (auto* hint : script().SkillChats) EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
