/*
 * Exercises the main scene's menu panels, popups, notices and tabs, and above all which of them a
 * press of the back key closes. Panels leave by sliding, so the tests press a key, let frames or
 * seconds pass and then look at position and visibility. While a slide runs, `isAnimationPlay` is
 * set and further back presses are ignored, so the flag has to be cleared however the slide ends.
 * Popups are listed in `floatingObject`, and the back key asks to quit when there is neither a
 * popup nor a panel left to close.
 */
#include <string>

#include "CatsSceneFixture.h"
#include "game/economy/MapManager.h"
#include "game/progress/Mission.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace {

using MenusTest = CatsSceneTest;

bool Shown(const engine::GameObject* obj) { return obj->activeSelf(); }

TEST_F(MenusTest, TheSceneRunsAtSixtyFramesInTheBackgroundAndShowsTheVersion) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::runInBackground());
    // The expected label is built from the running version, so it does not have to be changed with
    // each release.
    EXPECT_EQ(m.uIManager->settingVersionText->text, "현재 버전 : " + engine::Application::version());
}

TEST_F(MenusTest, TheEquipmentListFollowsTheCatsList) {
    UIManager& ui = *m.uIManager;
    ui.Parents->SetAnchoredPosition({0, 300});
    ui.FollowParents();
    EXPECT_FLOAT_EQ(ui.child->AnchoredPosition().x, 0);
    // The equipment list keeps 863 below the cats list: 300 - 863 = -563.
    EXPECT_FLOAT_EQ(ui.child->AnchoredPosition().y, 300 - 863);
    EXPECT_FLOAT_EQ(ui.waitingRoom->transform.sizeDelta.x, 1086.6f);
    // The room's height shrinks by 0.82 for each unit the list moves: 1963.1 - 246 = 1717.1.
    EXPECT_FLOAT_EQ(ui.waitingRoom->transform.sizeDelta.y, 1963.1f - 0.82f * 300);
}

TEST_F(MenusTest, EachMenuEntryShowsItsOwnFaceAndPanel) {
    MenuButton& menu = *m.menuButton;
    // One row per menu entry: the call that opens it, the state it sets, the face that lights up,
    // and whether the common backdrop or the shop popup appears.
    struct Case {
        void (MenuButton::*open)();
        MenuButton::State state;
        engine::GameObject* onFace;
        bool backdrop;
        bool shop;
    };
    const Case cases[] = {
        {&MenuButton::OnWaitingRoomButton, MenuButton::State::WaitingRoom, menu.onWaitingRoom, false, false},
        {&MenuButton::OnBuskingToolButton, MenuButton::State::DonationBox, menu.onDonationBox, true, false},
        {&MenuButton::OnManagerButton, MenuButton::State::Manager, menu.onManager, true, false},
        {&MenuButton::OnWorldTourButton, MenuButton::State::WorldTour, menu.onWorldTour, true, false},
        {&MenuButton::OnShopButton, MenuButton::State::Shop, menu.onShop, false, true},
    };
    const std::pair<engine::GameObject*, engine::GameObject*> faces[] = {
        {menu.onWaitingRoom, menu.offWaitingRoom}, {menu.onDonationBox, menu.offDonationBox},
        {menu.onManager, menu.offManager},         {menu.onWorldTour, menu.offWorldTour},
        {menu.onShop, menu.offShop}};
    // The entries are opened one after another with no closing in between, so each call must also
    // undo what the entry before it showed.
    for (const Case& c : cases) {
        (menu.*c.open)();
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(menu.state, c.state);
        for (const auto& [on, off] : faces) {
            // One lit face is expected across the whole menu, and each unlit face is the opposite
            // of its partner.
            EXPECT_EQ(Shown(on), on == c.onFace);
            EXPECT_EQ(Shown(off), on != c.onFace);
        }
        EXPECT_EQ(Shown(menu.mainMenuBG), c.backdrop);
        EXPECT_EQ(Shown(menu.popUpShop), c.shop);
        EXPECT_EQ(Shown(menu.donationBoxContent), c.state == MenuButton::State::DonationBox);
    }
}

TEST_F(MenusTest, TheCloseButtonLeavesThePanelButKeepsTheState) {
    MenuButton& menu = *m.menuButton;
    menu.OnBuskingToolButton();
    // Switched off by hand, so that finding it on afterwards is the work of the close call.
    menu.menuTexts[1]->SetActive(false);
    menu.ClcikMainMenuXButton();
    // `state` names the entry opened last, not one that is still visible, so it cannot be used to
    // tell whether a panel is open.
    EXPECT_EQ(menu.state, MenuButton::State::DonationBox);
    EXPECT_FALSE(Shown(menu.mainMenuBG));
    EXPECT_FALSE(Shown(menu.donationBoxContent));
    EXPECT_TRUE(Shown(menu.offDonationBox));
    EXPECT_TRUE(Shown(menu.menuTexts[1]));

    menu.OnShopButton();
    menu.ClcikMainMenuXButton();
    EXPECT_EQ(menu.state, MenuButton::State::Shop);
    EXPECT_TRUE(Shown(menu.offShop));
    EXPECT_TRUE(Shown(menu.menuTexts[3]));
}

TEST_F(MenusTest, BackKeyWhileAPanelSlidesOutClosesItOnce) {
    UIManager& ui = *m.uIManager;
    m.menuButton->OnWaitingRoomButton();
    engine::GameObject& panel = ui.waitingRoomAnimator->gameObject();
    // The panel gets two frames in place before it is asked to leave.
    Frames(2);

    PressBack();
    EXPECT_TRUE(ui.isAnimationPlay);
    Frames(5);
    // A negative x shows the slide to the left is under way but, as the next press needs, not
    // finished.
    const float midway = panel.transform.localPosition.x;
    EXPECT_LT(midway, 0);
    PressBack();  // ignored: the slide goes on from where it was
    // Had the second press started the slide anew, the panel would have jumped back towards 0. It
    // also must not fall through to the quit popup.
    EXPECT_LT(panel.transform.localPosition.x, midway);
    EXPECT_FALSE(Shown(ui.gameEndPopUp));

    Advance(0.5);
    EXPECT_FALSE(Shown(&panel));
    EXPECT_FALSE(Shown(m.menuButton->WaitingRoomPopup2));
    EXPECT_FALSE(ui.isAnimationPlay);
    EXPECT_LE(panel.transform.localPosition.x, -1250);

    // Opened again, it stands in place and closes again.
    m.menuButton->OnWaitingRoomButton();
    Frames(2);
    // The slide ended at -1250 or beyond, so opening has to put the panel back at 0 or it would be
    // active but out of place.
    EXPECT_EQ(panel.transform.localPosition.x, 0);
    PressBack();
    Advance(0.5);
    EXPECT_FALSE(Shown(&panel));
}

TEST_F(MenusTest, TheShopSlidesOutToTheRight) {
    UIManager& ui = *m.uIManager;
    m.menuButton->OnShopButton();
    Frames(2);
    PressBack();
    Advance(0.5);
    engine::GameObject& shop = ui.shopAnimator->gameObject();
    EXPECT_FALSE(Shown(&shop));
    // The mirror image of the waiting room, which leaves towards -1250.
    EXPECT_GE(shop.transform.localPosition.x, 1250);
}

TEST_F(MenusTest, APanelSwitchedOffWhileSlidingDoesNotHoldLaterClosesBack) {
    UIManager& ui = *m.uIManager;
    m.menuButton->OnShopButton();
    Frames(2);
    PressBack();
    // Three frames are too few for the slide to finish, so its normal end is never reached.
    Frames(3);
    m.menuButton->popUpShop->SetActive(false);  // as the tutorial does when the drawn cat is placed
    Frames(2);
    // If the flag stayed set here, the back press further down would be ignored and the waiting
    // room would stay open.
    EXPECT_FALSE(ui.isAnimationPlay);

    m.menuButton->OnWaitingRoomButton();
    Frames(2);
    PressBack();
    Advance(0.5);
    EXPECT_FALSE(Shown(m.menuButton->WaitingRoomPopup));
}

// The panels on the menu's backdrop close with the back key as with their close button; only
// with nothing open does the back key ask to quit.
TEST_F(MenusTest, BackKeyClosesAPanelOnTheMenuBackdropBeforeAskingToQuit) {
    MenuButton& menu = *m.menuButton;
    // The waiting room and the shop are left out because they do not use the backdrop.
    const std::pair<void (MenuButton::*)(), engine::GameObject*> panels[] = {
        {&MenuButton::OnBuskingToolButton, menu.onDonationBox},
        {&MenuButton::OnManagerButton, menu.onManager},
        {&MenuButton::OnWorldTourButton, menu.onWorldTour}};
    for (const auto& [open, onFace] : panels) {
        (menu.*open)();
        SCOPED_TRACE(static_cast<int>(menu.state));
        ASSERT_TRUE(Shown(menu.mainMenuBG));
        PressBack();
        EXPECT_FALSE(Shown(menu.mainMenuBG));
        EXPECT_FALSE(Shown(onFace));
        // One press closes one thing: the press that closes the panel must not also ask to quit.
        EXPECT_FALSE(Shown(m.uIManager->gameEndPopUp));
    }
    PressBack();
    EXPECT_TRUE(Shown(m.uIManager->gameEndPopUp));
}

TEST_F(MenusTest, BackKeyWithNothingOpenAsksToQuit) {
    PressBack();
    EXPECT_TRUE(Shown(m.uIManager->gameEndPopUp));
    EXPECT_TRUE(Shown(m.uIManager->popUpBG));
}

TEST_F(MenusTest, BackKeyIsIgnoredDuringTheTutorialAndUnderTheTitle) {
    m.server->tutorialCheck = true;
    PressBack();
    EXPECT_FALSE(Shown(m.uIManager->gameEndPopUp));
    // The first obstacle is removed before the second is set up, so each is shown to block the key
    // by itself.
    m.server->tutorialCheck = false;
    m.server->titleBG->SetActive(true);
    PressBack();
    EXPECT_FALSE(Shown(m.uIManager->gameEndPopUp));
}

TEST_F(MenusTest, BackKeyClosesTheOpenPopupsTogether) {
    UIManager& ui = *m.uIManager;
    ui.ActiveSetting();
    ASSERT_TRUE(Shown(ui.settingPopUp));
    ASSERT_TRUE(Shown(ui.popUpBG));
    PressBack();
    EXPECT_FALSE(Shown(ui.settingPopUp));
    EXPECT_FALSE(Shown(ui.popUpBG));
    // The list is emptied along with the popups, and the press that did so does not go on to ask
    // to quit.
    EXPECT_TRUE(ui.floatingObject.empty());
    EXPECT_FALSE(Shown(ui.gameEndPopUp));
}

TEST_F(MenusTest, BackKeyLeavesTheMapToItsManager) {
    UIManager& ui = *m.uIManager;
    ui.ActiveMapPopup();
    // The map is the only popup listed, so the press can concern nothing else.
    ASSERT_EQ(ui.floatingObject.size(), 1u);
    PressBack();
    // The map manager slides the map out itself; it is not cut off here.
    EXPECT_TRUE(Shown(ui.mapPopUp));
    // The map leaves the list at once, although it remains visible until its slide is over.
    EXPECT_TRUE(ui.floatingObject.empty());
    EXPECT_FALSE(Shown(ui.gameEndPopUp));
    Advance(0.5);
    EXPECT_FALSE(Shown(ui.mapPopUp));
    EXPECT_FALSE(ui.isAnimationPlay);

    // Its slide is over, so the next panel closes as well; so does the map reopened.
    m.menuButton->OnWaitingRoomButton();
    Frames(2);
    PressBack();
    Advance(0.5);
    EXPECT_FALSE(Shown(m.menuButton->WaitingRoomPopup));
    ui.ActiveMapPopup();
    Frames(2);
    EXPECT_EQ(ui.mapPopUp->transform.localPosition.x, 0);
    // Closing through the manager directly has to end the same way as closing with the back key.
    m.mapManager->CloseMapUI();
    Advance(0.5);
    EXPECT_FALSE(Shown(ui.mapPopUp));
}

TEST_F(MenusTest, NoticeCodesShowTheirTextsAndOnlyTheFirstThreeLiftTheBackground) {
    UIManager& ui = *m.uIManager;
    // The position in the array is the notice code: texts[1] is the fish message.
    const char* texts[] = {"냥코인이 부족합니다.",      "생선이 부족합니다.",   "전부 보유 중 입니다.",
                           "전부 착용 중 입니다.",      "1렙 이상 착용 가능합니다.", "냥젤리가 부족합니다.",
                           "실크가 부족합니다."};
    for (int code = 0; code <= 6; ++code) {
        SCOPED_TRACE(code);
        // Switched on again in each round, because codes 0 to 2 turn it off.
        ui.popUpBG->SetActive(true);
        ui.ActivePuchaseFailedPopup(code, "");
        EXPECT_TRUE(Shown(&ui.puchaseFailedPopup->gameObject()));
        EXPECT_EQ(ui.puchaseFailedText->text, texts[code]);
        // Codes 0, 1 and 2 take the background away; 3 to 6 leave it as it was.
        EXPECT_EQ(Shown(ui.popUpBG), code >= 3);
    }
}

TEST_F(MenusTest, ANoticeWithItsOwnTextOrNoneAtAll) {
    UIManager& ui = *m.uIManager;
    ui.ActivePuchaseFailedPopup(99, "이미 구매하셨습니다.");
    EXPECT_EQ(ui.puchaseFailedText->text, "이미 구매하셨습니다.");
    // Code 1 has a message of its own, yet the text passed in wins over it.
    ui.ActivePuchaseFailedPopup(1, "직접 쓴 안내");
    EXPECT_EQ(ui.puchaseFailedText->text, "직접 쓴 안내");
    // With neither a known code nor a text, the label keeps its previous words.
    ui.ActivePuchaseFailedPopup(99, "");
    EXPECT_EQ(ui.puchaseFailedText->text, "직접 쓴 안내");
}

TEST_F(MenusTest, ANewNoticeRestartsOpaqueAndIsWatchedAfresh) {
    UIManager& ui = *m.uIManager;
    engine::GameObject& notice = ui.puchaseFailedPopup->gameObject();
    ui.ActivePuchaseFailedPopup(0, "");
    // After 1.4 s the notice is still active but has begun to fade.
    Advance(1.4);
    ASSERT_TRUE(Shown(&notice));
    EXPECT_LT(ui.puchaseFailedPopup->color.a, 1);

    ui.ActivePuchaseFailedPopup(1, "");
    // The second notice reuses the half-faded object, so its alpha has to be reset to 1.
    EXPECT_EQ(ui.puchaseFailedPopup->color.a, 1);
    // This is 2.4 s after the first notice and 1 s after the second. A watch left over from the
    // first would switch the object off too early.
    Advance(1.0);  // the first notice would have faded by now
    EXPECT_TRUE(Shown(&notice));
    // Now 2.5 s have passed since the second notice, enough for it to go.
    Advance(1.5);
    EXPECT_FALSE(Shown(&notice));
}

TEST_F(MenusTest, TheRewardPopupShowsTheIconOfItsKind) {
    UIManager& ui = *m.uIManager;
    const std::pair<UIManager::EPopUpItem, engine::SpriteId> cases[] = {
        {UIManager::EPopUpItem::Jelly, ui.superJellyAndNone[1]},
        {UIManager::EPopUpItem::Silk, ui.supersilkAndNone[2]},
        {UIManager::EPopUpItem::Fish, ui.popupRewardSprite[0]},
    };
    for (const auto& [kind, sprite] : cases) {
        // All three kinds get the same words, so the icon can only follow from the kind.
        ui.ActivatePopUp("생선 10", kind);
        EXPECT_EQ(ui.ePopUpItem, kind);
        EXPECT_EQ(ui.popupRewardIcon->sprite, sprite);
        EXPECT_TRUE(Shown(ui.popUp));
        EXPECT_EQ(ui.popUpText->text, "생선 10");
    }
}

TEST_F(MenusTest, ClosingTheRewardPopupLiftsTheRightBackground) {
    UIManager& ui = *m.uIManager;
    ui.popUpBG->SetActive(true);
    // With the flag set, closing lifts the popup background and uses the flag up, so it does not
    // affect the next close.
    m.server->bDisableBG = true;
    ui.ClosePopUp();
    EXPECT_FALSE(Shown(ui.popUpBG));
    EXPECT_FALSE(m.server->bDisableBG);

    ui.popUpBG->SetActive(true);
    // The flag is clear now and the mission popup is open: closing the reward takes the mission's
    // background and leaves the other, on which the mission popup still stands.
    ui.missionPopUp->SetActive(true);
    m.mission->missionBG->SetActive(true);
    ui.ClosePopUp();
    EXPECT_TRUE(Shown(ui.popUpBG));
    EXPECT_FALSE(Shown(m.mission->missionBG));
}

TEST_F(MenusTest, TheMenuMarkStaysWhileSomethingIsNew) {
    UIManager& ui = *m.uIManager;
    ui.ActiveMenuNewIcon();
    EXPECT_TRUE(Shown(ui.MenuNewIcon));
    // The check keeps the mark because the count has not dropped to zero.
    ui.CheckMenuNewIconCount();
    EXPECT_TRUE(Shown(ui.MenuNewIcon));
    // Setting the count does not hide the mark by itself; the check that follows does.
    ui.MenuNewIconCount = 0;
    ui.CheckMenuNewIconCount();
    EXPECT_FALSE(Shown(ui.MenuNewIcon));
}

TEST_F(MenusTest, WaitingRoomTabsShowTheirOwnList) {
    UIManager& ui = *m.uIManager;
    engine::GameObject& room = *m.menuButton->WaitingRoomPopup2;
    // Tab 1 is pressed before tab 0, so each press has to switch away from the other list.
    for (int pressed : {1, 0}) {
        SCOPED_TRACE(pressed);
        ui.waitingRoomButton[pressed]->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(ui.waitingRoomButton[pressed]->sprite, ui.waitingRoomButtonSprite[0]);
        // 1 - pressed is the other tab. Sprite 0 marks the chosen one and sprite 1 the other.
        EXPECT_EQ(ui.waitingRoomButton[1 - pressed]->sprite, ui.waitingRoomButtonSprite[1]);
        EXPECT_EQ(Shown(room.Find("Accessories")), pressed == 1);
        EXPECT_EQ(Shown(room.Find("Costumes")), pressed == 0);
    }
}

TEST_F(MenusTest, ShopTabsShowOneContentWithItsHeight) {
    UIManager& ui = *m.uIManager;
    // The expected content height of each tab, by tab number.
    const float heights[] = {3845.0f, 2155.4f, 3188.1f};
    for (int tab = 0; tab < 3; ++tab) {
        ui.ChangeTopButton(tab);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(ui.shopContent[i]), i == tab);
            // The order is the reverse of the waiting room's: here sprite 1 marks the chosen tab.
            EXPECT_EQ(ui.topButtons[i]->sprite, ui.topButtonSprites[i == tab ? 1 : 0]);
        }
        EXPECT_FLOAT_EQ(ui.scrollRectTransform->transform.sizeDelta.y, heights[tab]);
    }
}

}  // namespace
