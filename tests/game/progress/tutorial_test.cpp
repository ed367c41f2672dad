#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/cats/CatCaching.h"
#include "game/cats/MenuButton.h"
#include "game/cats/Shop.h"
#include "game/chat/Chat.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/GameManagers.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/RectLayout.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kScreen = "TutorialCanvas/TapArea";
constexpr const char* kTools = "Canvas/Menu/Panels/BuskingTools/";
const std::string kMicUpgrade = std::string(kTools) + "ScrollView/Microphones/Item0/UpgradeButton";
const std::string kStageUpgrade = std::string(kTools) + "ScrollView/Stages/Item0/UpgradeButton";
const std::string kStageTab = std::string(kTools) + "Tabs/Tab2";
const std::string kDonationBoxTab = std::string(kTools) + "Tabs/Tab4";

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A brand-new account on the real game: it signs in, writes its first rows, loads, and hands
// over to the tutorial, which the test then plays as a player would.
struct NewPlayer {
    explicit NewPlayer(GameHarness::Options options = {}) : game(options) {
        m = FindGameManagers(game.scene());
        EXPECT_TRUE(game.FinishStartUp()) << "the start-up did not finish";
    }
    TypeEffect& script() { return *m.typeEffect; }
    Tutorial& tutorial() { return *m.tutorial; }
    int step() { return script().textNumber; }
    float Gold() { return m.goldManager->goldStorageList.empty() ? 0 : m.goldManager->goldStorageList[0]; }

    // A tap on the tutorial screen, then the bubble's blink.
    void TapScreen() {
        game.Click(kScreen);
        game.Advance(0.2);
    }
    void TapScreenUntil(int target) {
        for (int guard = 0; guard < 40 && step() < target; ++guard) TapScreen();
        EXPECT_EQ(step(), target);
    }
    // At a step that waits for its highlighted control the screen takes the tap and nothing moves.
    void ExpectScreenTapRefused() {
        const int before = step();
        TapScreen();
        EXPECT_EQ(step(), before);
    }
    // None of the backdrop's dim lies over `area`.
    void ExpectInFullLight(const engine::Rect& area) {
        for (const engine::Image* dim : tutorial().backGroundImage->GetComponentsInChildren<engine::Image>()) {
            if (dim->isActiveAndEnabled() && dim->color.a > 0) {
                EXPECT_FALSE(Overlap(engine::CanvasRect(dim->gameObject()), area)) << dim->gameObject().Path();
            }
        }
    }
    // The hand's fingertip, at the top of its picture, is on the control the step is about, and
    // the hand hides none of the control's words; the highlight, while it shows, frames exactly
    // that control, and the cover over the rest of the list leaves it in sight.
    void ExpectHandOn(const std::string& path) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(tutorial().arrow->ActiveInHierarchy());
        const engine::GameObject& control = *game.Find(path);
        const engine::Rect target = engine::CanvasRect(control);
        const engine::Rect hand = engine::CanvasRect(*tutorial().arrow);
        EXPECT_TRUE(target.Contains({hand.center().x, hand.y + hand.height}));
        for (const engine::Text* word : control.GetComponentsInChildren<engine::Text>()) {
            if (word->isActiveAndEnabled() && !word->text.empty()) {
                EXPECT_FALSE(Overlap(hand, engine::CanvasRect(word->gameObject()))) << "the hand hides " << word->text;
            }
        }
        if (const engine::GameObject* highlight = tutorial().spriteMask[1]; highlight->ActiveInHierarchy()) {
            const engine::Rect frame = engine::CanvasRect(*highlight);
            EXPECT_NEAR(frame.x, target.x, 1);
            EXPECT_NEAR(frame.y, target.y, 1);
            EXPECT_NEAR(frame.width, target.width, 1);
            EXPECT_NEAR(frame.height, target.height, 1);
            ExpectInFullLight(target);
        }
        if (tutorial().whiteImage->ActiveInHierarchy()) {
            EXPECT_FALSE(Overlap(engine::CanvasRect(*tutorial().whiteImage), target)) << "the cover dims the control";
        }
    }
    void TapAndBlink(const std::string& path) {
        game.Click(path);
        game.Advance(0.2);
    }
    void NameTheBand(const std::string& name) {
        TapScreenUntil(5);
        EXPECT_TRUE(m.server->nicknameSetPopup->activeSelf());
        EXPECT_NE(game.ClickError(kScreen).find("not active"), std::string::npos);  // the backdrop is away
        game.Type("@Server.nicknameInputField", "냥 냥");
        game.Click("Canvas/Popups/NicknamePopup/ConfirmButton");
        EXPECT_EQ(step(), 5);  // refused: the popup stays and the script waits
        game.Type("@Server.nicknameInputField", name);
        TapAndBlink("Canvas/Popups/NicknamePopup/ConfirmButton");
        EXPECT_EQ(step(), 6);
    }

    GameHarness game;
    GameManagers m;
};

class TutorialTest : public testing::Test, public NewPlayer {};

// The whole script played with the pointer's presses only: each lands at its control's centre
// through the window's hit-testing, so a step whose control something else covers stops here.
TEST_F(TutorialTest, NewPlayerPlaysTheWholeScript) {
    ASSERT_TRUE(m.server->tutorialCheck);
    EXPECT_TRUE(tutorial().canvas->activeSelf());
    EXPECT_FALSE(m.server->rtRankObjects[0]->activeSelf());  // the tutorial instead of the banner
    EXPECT_FALSE(game.host()->backend().IsChatConnected());
    const auto& sounds = game.scene().audio().events();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [](const engine::AudioEvent& e) { return e.source == "TutorialCanvas"; }))
        << "the script greets with its chat sound";

    // Before the first tap the bubble tells the player how to go on.
    EXPECT_TRUE(tutorial().chat->activeSelf());
    EXPECT_FALSE(script().chatText->text.empty());
    TapScreen();
    EXPECT_EQ(script().chatText->text, "후우..");
    EXPECT_EQ(script().TitleText->text, "노래하는 고양이");
    EXPECT_TRUE(tutorial().chat->activeSelf());
    EXPECT_TRUE(tutorial().chatCatImage->gameObject().activeSelf());
    TapScreenUntil(3);
    EXPECT_EQ(script().TitleText->text, "매니저 고양이");

    NameTheBand("냥냥");
    EXPECT_EQ(script().chatText->text, "냥냥 밴드, 정말 멋진 밴드 이름다냥~~");
    EXPECT_FALSE(m.server->nicknameSetPopup->activeSelf());

    // The gauge notices run in the notice bar with only the stage taking taps.
    TapScreenUntil(9);
    EXPECT_TRUE(tutorial().notificationPopUp->activeSelf());
    // Their highlight frames the gauge they are about, and their bar lies clear of it.
    ASSERT_TRUE(tutorial().spriteMask[0]->ActiveInHierarchy());
    const engine::Rect gauge = engine::CanvasRect(*game.Find("@GoldManager.donationBoxSlider"));
    EXPECT_EQ(engine::CanvasRect(*tutorial().spriteMask[0]), gauge);
    ExpectInFullLight(gauge);
    EXPECT_FALSE(Overlap(engine::CanvasRect(*tutorial().notificationPopUp), gauge));
    EXPECT_EQ(script().notificationText->text, "게이지를 다 채우면 1.2배 보너스 피버타임 발동!");
    EXPECT_NE(game.ClickError("Canvas/Main/MenuToggle").find("takes no taps"), std::string::npos);
    TapScreen();
    EXPECT_EQ(script().notificationText->text, "멤버가 늘어나면 더 높은 배수의 보너스 피버타임 발동 가능!");
    TapScreen();
    EXPECT_EQ(step(), 11);
    EXPECT_FALSE(tutorial().notificationPopUp->activeSelf());
    EXPECT_NE(game.ClickError(kScreen).find("not active"), std::string::npos);

    // Gold is collected by tapping the stage, up to the price of the first mic upgrade.
    const int goal = chart::Int(m.server->upgradeData, 1, "Upgrade_F_Gold");
    EXPECT_EQ(tutorial().slider->gameObject().GetChild(3)->GetComponent<engine::Text>()->text,
              "화면을 탭 해서      " + std::to_string(goal) + "원 모으기");
    for (int tap = 0; tap < 5000 && Gold() < goal; ++tap) {
        game.Click("@GoldManager.backGroundGoldClick");
        game.Frames(1);
    }
    EXPECT_EQ(step(), 11);  // the check waits a moment before it goes on
    game.Advance(0.3);
    EXPECT_EQ(step(), 12);
    EXPECT_EQ(script().chatText->text, "돈을 모았으니 마이크를 업그레이드 해볼까냥?");
    EXPECT_FALSE(tutorial().slider->gameObject().activeSelf());

    // Step 11's line is followed by a second in which taps do nothing; then step 12 waits for its
    // highlighted control.
    EXPECT_TRUE(script().sliderCheck);
    ExpectScreenTapRefused();
    game.Advance(1.0);
    EXPECT_FALSE(script().sliderCheck);
    ExpectScreenTapRefused();
    EXPECT_FALSE(tutorial().arrow->ActiveInHierarchy());
    EXPECT_EQ(engine::CanvasRect(*tutorial().spriteMask[1]), engine::CanvasRect(*game.Find("Canvas/Menu/Bar/BuskingTool")));
    TapAndBlink("TutorialCanvas/SpriteMask1");
    EXPECT_EQ(step(), 13);
    ExpectHandOn(kMicUpgrade);
    EXPECT_TRUE(tutorial().whiteImage->activeSelf());
    EXPECT_FALSE(tutorial().chat->activeSelf());  // an action-only step stays hidden after its blink
    EXPECT_FALSE(script().buskingToolScrollRect->vertical);
    EXPECT_NE(game.ClickError(kDonationBoxTab).find("does not take taps"), std::string::npos);

    // The first mic upgrade is free and leaves the step.
    const float goldBefore = Gold();
    const int micLevel = m.upgradeManager->mikeLevels[0];
    TapAndBlink(kMicUpgrade);
    EXPECT_EQ(m.upgradeManager->mikeLevels[0], micLevel + 1);
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_EQ(step(), 14);
    EXPECT_FALSE(tutorial().arrow->ActiveInHierarchy()) << "the step is done";
    EXPECT_EQ(script().chatText->text, "짜잔! 마이크를 업그레이드하면 터치시\n돈을 더 많이 얻게 된다냥");
    EXPECT_FALSE(tutorial().whiteImage->activeSelf());
    EXPECT_TRUE(tutorial().donationBoxButtons[0]->raycastTarget);
    // Another before step 15 leaves the step again; after it the mic does nothing at all.
    game.Invoke("UpgradeManager.ClickUpgradePerClick", {"0"});
    game.Advance(0.2);
    EXPECT_EQ(step(), 15);
    const float goldAtFifteen = Gold();
    const int micAtFifteen = m.upgradeManager->mikeLevels[0];
    game.Advance(3);  // no gold per second while the script runs
    game.Invoke("UpgradeManager.ClickUpgradePerClick", {"0"});
    EXPECT_EQ(step(), 15);
    EXPECT_EQ(Gold(), goldAtFifteen);
    EXPECT_EQ(m.upgradeManager->mikeLevels[0], micAtFifteen);

    // The stage: the highlighted menu button, the stage tab, then the upgrade.
    TapScreenUntil(18);
    EXPECT_TRUE(tutorial().maskButton->activeSelf());
    ExpectHandOn("Canvas/Menu/Bar/BuskingTool");
    ExpectScreenTapRefused();
    TapAndBlink("TutorialCanvas/MaskButton");
    EXPECT_EQ(step(), 19);
    EXPECT_TRUE(script().stageCheck);
    ExpectHandOn(kStageTab);
    EXPECT_NE(game.ClickError(kMicUpgrade).find("not interactable"), std::string::npos);
    TapAndBlink(kStageTab);
    EXPECT_EQ(step(), 20);
    EXPECT_FALSE(script().stageCheck);
    EXPECT_TRUE(tutorial().mikeUpgrade->interactable);
    ExpectHandOn(kStageUpgrade);
    TapAndBlink(kStageUpgrade);
    EXPECT_EQ(step(), 21);
    EXPECT_FALSE(tutorial().arrow->ActiveInHierarchy());
    EXPECT_EQ(script().chatText->text, "마이크, 무대, 후원함을 많이 업그레이드 하면 더 고급진 장비로 변신하게 된다냥");
    EXPECT_TRUE(script().buskingToolScrollRect->vertical);

    // The shop button, then the normal box: drawn although the gold is far short of its price.
    TapScreenUntil(23);
    EXPECT_EQ(script().chatText->text, "상점 버튼을 눌러보라냥");
    ExpectHandOn("Canvas/Menu/Bar/Shop");
    ExpectScreenTapRefused();
    TapAndBlink("TutorialCanvas/MaskButton");
    EXPECT_EQ(script().chatText->text, "일반 박스 뽑기 해보라냥!");
    EXPECT_TRUE(m.menuButton->popUpShop->activeSelf());
    TapScreenUntil(25);
    ExpectHandOn(script().normalBox->Path());
    ExpectScreenTapRefused();
    const float goldBeforeBox = Gold();
    ASSERT_LT(goldBeforeBox, std::stof(chart::Text(m.server->upgradeData, 0, "Upgrade_GatchaGoldUp")));
    const std::size_t catsBefore = m.catCaching->holdingCat.size();
    const int boxesBefore = m.shop->normalBoxOpenCount;
    TapAndBlink("TutorialCanvas/MaskButton");
    EXPECT_EQ(step(), 26);
    game.Click("TutorialCanvas/MaskButton");  // one box only
    EXPECT_EQ(step(), 26);
    EXPECT_EQ(m.shop->normalBoxOpenCount, boxesBefore + 1);
    EXPECT_EQ(m.catCaching->holdingCat.size(), catsBefore + 1);
    EXPECT_EQ(Gold(), goldBeforeBox);
    game.Advance(2);
    ASSERT_TRUE(m.shop->boxResultPopup->activeSelf());
    EXPECT_FALSE(tutorial().boxOneMoreButton->activeSelf());

    // Closing the result starts the placement; placing the cat goes on with the script.
    const int cat = m.catCaching->temporaryCatNumber;
    TapAndBlink("Canvas/Popups/BoxResultPopup/CloseButton");
    EXPECT_EQ(step(), 27);
    EXPECT_TRUE(tutorial().selectPlace->activeSelf());
    ExpectHandOn("Canvas/Overlay/SelectPlace/ConfirmButton");
    EXPECT_FALSE(m.menuButton->popUpShop->activeSelf());
    EXPECT_TRUE(m.server->popUpBG->activeSelf());
    EXPECT_NE(game.ClickError("@Tutorial.selectPlaceCancelButton").find("not interactable"), std::string::npos);
    TapAndBlink("Canvas/Overlay/SelectPlace/ConfirmButton");
    EXPECT_EQ(step(), 28);
    EXPECT_EQ(m.catCaching->catLayout[0], cat);
    EXPECT_TRUE(tutorial().selectPlaceCancelButton->interactable);
    EXPECT_EQ(script().chatText->text, "밴드 멤버는 '대기실' 메뉴에서 공연관리,\n공연자리이동이 가능하다냥");

    TapScreenUntil(34);
    EXPECT_EQ(script().chatText->text, "렛츠 냥냥 타임~!~!!");
    TapScreen();
    game.Frames(3);
    EXPECT_FALSE(m.server->tutorialCheck);
    EXPECT_FALSE(tutorial().canvas->activeSelf());
    for (auto* hint : script().SkillChats) EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(m.menuButton->menuOn->activeSelf());
    EXPECT_TRUE(m.server->rtRankObjects[0]->activeSelf());
    EXPECT_TRUE(game.host()->backend().IsChatConnected());
    EXPECT_TRUE(m.chat->chatting->activeSelf());
    EXPECT_EQ(m.chat->frontChatText->text, "냥냥밴드님이 입장하였습니다.");
}

// The band name is the one thing of the tutorial that is kept: with it a later start-up takes
// the player for a returning one, wherever the script was left.
TEST(TutorialRestart, AfterTheBandNameStartsAsAReturningPlayer) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-tutorial-restart-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        NewPlayer first({.dataDir = dir});
        ASSERT_TRUE(first.m.server->tutorialCheck);
        first.NameTheBand("냥냥");
        first.TapScreenUntil(8);
    }
    NewPlayer again({.dataDir = dir});
    EXPECT_FALSE(again.m.server->tutorialCheck);
    EXPECT_FALSE(again.tutorial().canvas->activeSelf());
    EXPECT_EQ(again.m.server->nameText->text, "냥냥<size=47>밴드</size>");
    EXPECT_TRUE(again.m.server->rtRankObjects[0]->activeSelf());
    again.game.Frames(3);
    EXPECT_TRUE(again.game.host()->backend().IsChatConnected());
    std::filesystem::remove_all(dir);
}

}  // namespace
