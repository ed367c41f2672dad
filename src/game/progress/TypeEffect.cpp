/*
 * Runs the tutorial one numbered step at a time: textNumber names the next step, and running it
 * sets up the screen for that step and moves the counter on. NextText is the gate: it sends the
 * step to the speech bubble (NextText1) or to the notice (NextText2), depending on whether the
 * bubble shows, and both go through RunStep. Each path also starts a blink that hides its box and
 * brings it back only if there is text, so clearing the text is how a step keeps a box closed. The
 * step numbers must match the positions of the script's lines.
 */
#include "game/progress/TypeEffect.h"

#include "game/cats/MenuButton.h"
#include "game/cats/Shop.h"
#include "game/chat/Chat.h"
#include "game/chat/ChatText.h"
#include "game/economy/SoundManger.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TutorialScript.h"
#include "game/startup/Server.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"

namespace {

// Also the time in which a second tap is mostly lost: with the bubble and the notice both hidden,
// NextText ends in NextText2, which returns.
constexpr float kBlinkSeconds = 0.17f;

void Show(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

// An index past the end gives nullptr, which Show ignores, so a short spriteMask list simply shows
// nothing.
engine::GameObject* Item(const std::vector<engine::GameObject*>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

// Steps that wait for the player to use the highlighted control, and steps that the game itself
// runs while the bubble is hidden.
bool WaitsForControl(int step) { return step == 12 || step == 18 || step == 23 || step == 25; }
// Steps 18 and 25 are in both lists: NextText neither sends them to the notice nor runs them, and
// leaves them to a direct NextText1 call.
bool RunsWithoutBubble(int step) {
    return step == 18 || step == 19 || step == 22 || step == 25 || step == 26 || step == 27;
}

}  // namespace

// Runs no step itself, but the bubble must be showing for NextText to run step 0; hidden, it would
// send that step to the notice path.
void TypeEffect::OnEnable() {
    if (chatSound) chatSound->Play();
    Show(tutorial ? tutorial->chat : nullptr, true);
    if (server) server->tutorialCheck = true;
}

void TypeEffect::NextText() {
    const int step = textNumber;
    // Steps 9 and 10 come this way: step 8 has no line, so the bubble stays hidden while the
    // notice shows. Once step 10 has closed the notice too, calls do nothing until the gold
    // routine in Tutorial shows the bubble and asks for step 11.
    if (tutorial && tutorial->chat && !tutorial->chat->activeSelf() && !RunsWithoutBubble(step)) {
        NextText2();
        return;
    }
    // NextText1 has no such test, so calling it directly still runs a waiting step.
    if (sliderCheck || WaitsForControl(step)) return;
    NextText1();
}

void TypeEffect::NextText1() {
    // A blink still waiting from the previous line would bring the bubble back too early.
    StopRoutine("ChatBlink");
    StartRoutine("ChatBlink", ChatBlink());
    // Reset before RunStep, because steps 0 and 1 set it to true there.
    isNormalCat = false;
    std::string line = tutorialscript::Line(textNumber);
    RunStep(textNumber);
    if (textNumber == 5 && server && server->nameText)
        line = tutorialscript::BandNameLine(chattext::NicknameOfBandLabel(server->nameText->text));
    if (chatText) chatText->text = line;
    if (TitleText) TitleText->text = isNormalCat ? "노래하는 고양이" : "매니저 고양이";
    if (tutorial) tutorial->CheckNext(isNormalCat);
    // Advanced last, so that the line, the step's actions and the test for step 5 all see the same
    // number.
    ++textNumber;
}

void TypeEffect::NextText2() {
    if (!tutorial || !tutorial->notificationPopUp || !tutorial->notificationPopUp->activeSelf()) return;
    // Must come before the blink, which goes by the text the step leaves: step 10 clears it, and
    // the notice stays closed.
    RunStep(textNumber);
    StartNoticeBlink();
    ++textNumber;
}

void TypeEffect::StartNoticeBlink() {
    StopRoutine("NoticeBlink");
    StartRoutine("NoticeBlink", NoticeBlink());
}

engine::Routine TypeEffect::ChatBlink() {
    Show(tutorial->chat, false);
    co_await engine::Wait(kBlinkSeconds);
    if (chatText && !chatText->text.empty()) {
        Show(tutorial->chat, true);
        // textNumber has already moved on by the time the wait ends, so it names the next step
        // here.
        if (chatSound && textNumber != 10) chatSound->Play();
    }
}

engine::Routine TypeEffect::NoticeBlink() {
    Show(tutorial->notificationPopUp, false);
    co_await engine::Wait(kBlinkSeconds);
    if (notificationText && !notificationText->text.empty()) {
        Show(tutorial->notificationPopUp, true);
        if (chatSound) chatSound->Play();
    }
}

// For this second NextText runs no bubble step.
engine::Routine TypeEffect::SliderCheckTimer() {
    sliderCheck = true;
    co_await engine::Wait(1.0f);
    sliderCheck = false;
}

// Needs tutorial to be set, and server as well for steps 4, 26 and 34, which use it without a
// check.
void TypeEffect::RunStep(int step) {
    Tutorial& t = *tutorial;
    engine::GameObject* mask1 = Item(t.spriteMask, 1);
    switch (step) {
        case 0:
            isNormalCat = true;
            if (t.chatCatImage) t.chatCatImage->gameObject().SetActive(true);
            break;
        case 1: isNormalCat = true; break;
        // With the bubble hidden, NextText will not run step 5; the bubble has to be shown first,
        // or NextText1 called directly.
        case 4:
            if (soundManger) soundManger->PlayMenuButtonSound();
            Show(server->popUpBG, true);
            Show(server->nicknameSetPopup, true);
            Show(t.backGroundImage, false);
            Show(t.chat, false);
            break;
        case 8:
            if (notificationText) notificationText->text = "게이지를 다 채우면 1.2배 보너스 피버타임 발동!";
            // Step 8 arrives through NextText1, which blinks only the bubble; for steps 9 and 10
            // NextText2 starts this blink.
            StartNoticeBlink();
            Show(Item(t.spriteMask, 0), true);
            // The game's canvases take no presses from here until step 12 turns them back on.
            t.SetActiveGraphicRaycasters(false);
            break;
        case 9:
            if (notificationText) notificationText->text = "멤버가 늘어나면 더 높은 배수의 보너스 피버타임 발동 가능!";
            break;
        case 10:
            if (notificationText) notificationText->text.clear();
            Show(Item(t.spriteMask, 0), false);
            Show(t.notificationPopUp, false);
            if (t.slider) t.slider->gameObject().SetActive(true);
            Show(t.backGroundImage, false);
            // When enough gold is collected, this routine shows the bubble and calls NextText,
            // which runs step 11.
            t.StartCheckSliderValue();
            break;
        case 11:
            StopRoutine("SliderCheck");
            StartRoutine("SliderCheck", SliderCheckTimer());
            break;
        case 12:
            // Tutorial::LeaveUpgradeStep turns these back on.
            t.SetActive_donationBoxButtons_RaycastTarget(false);
            Show(t.backGroundImage, false);
            Show(t.whiteImage, true);
            t.SetActiveGraphicRaycasters(true);
            if (menuButton) menuButton->OnBuskingToolButton();
            if (t.chat) t.chat->SetAnchoredPosition({0, 34});
            // Locked until step 20, since PointAt places the hand once and would not follow a
            // scrolled list.
            if (buskingToolScrollRect) buskingToolScrollRect->vertical = false;
            break;
        case 17:
            Show(t.maskButton, true);
            Show(t.backGroundImage, true);
            Show(mask1, true);
            Show(t.chat, false);
            if (t.slider) t.slider->gameObject().SetActive(false);
            break;
        case 18:
            t.SetActive_donationBoxButtons_RaycastTarget(false);
            Show(t.backGroundImage, false);
            if (t.whiteImage) {
                t.whiteImage->SetActive(true);
                t.whiteImage->SetAnchoredPosition({0, 520});
            }
            stageCheck = true;
            t.SetActiveGraphicRaycasters(true);
            if (menuButton) menuButton->OnBuskingToolButton();
            // Off for this step only; step 19 turns it back on.
            if (t.mikeUpgrade) t.mikeUpgrade->interactable = false;
            break;
        case 19:
            if (t.mikeUpgrade) t.mikeUpgrade->interactable = true;
            break;
        case 20:
            if (buskingToolScrollRect) buskingToolScrollRect->vertical = true;
            break;
        case 22:
            Show(t.maskButton, true);
            Show(t.backGroundImage, true);
            Show(mask1, true);
            Show(t.chat, false);
            if (t.slider) t.slider->gameObject().SetActive(false);
            break;
        case 23:
            Show(mask1, false);
            Show(t.chat, true);
            if (menuButton) menuButton->OnShopButton();
            break;
        case 24:
            Show(t.maskButton, true);
            if (chatSound) chatSound->Play();
            Show(t.chat, false);
            // The highlight stays on the tutorial's canvas, beneath the mask button, so that the
            // press on the normal box reaches the button that runs the step.
            Show(mask1, true);
            // Moves and resizes the mask button to fit the step's control; if the step has none,
            // Cover leaves it as it was.
            t.Cover(t.maskButton, t.StepControl(step));
            break;
        case 25:
            Show(mask1, false);
            Show(t.backGroundImage, false);
            if (shop) shop->DrawNormalBox();
            // Hidden until step 26 shows it again.
            Show(t.boxOneMoreButton, false);
            break;
        case 26:
            Show(t.selectPlace, true);
            if (menuButton) {
                menuButton->ClcikMainMenuXButton();
                Show(menuButton->popUpShop, false);
            }
            // Cancel is disabled and greyed so that the player has to choose a place; step 27
            // undoes both.
            if (t.selectPlaceCancelButton) {
                t.selectPlaceCancelButton->interactable = false;
                if (auto* image = t.selectPlaceCancelButton->gameObject().GetComponent<engine::Image>())
                    image->color = {0.6f, 0.6f, 0.6f, 1};
            }
            Show(server->popUpBG, true);
            Show(t.boxOneMoreButton, true);
            break;
        case 27:
            if (t.selectPlaceCancelButton) {
                t.selectPlaceCancelButton->interactable = true;
                if (auto* image = t.selectPlaceCancelButton->gameObject().GetComponent<engine::Image>())
                    image->color = engine::Color::White();
            }
            Show(t.backGroundImage, true);
            Show(t.chat, true);
            break;
        // Afterwards textNumber is 35, for which Line gives an empty text and this switch has no
        // case.
        case 34:
            server->tutorialCheck = false;
            if (chat) chat->StartChat();
            for (auto* hint : SkillChats) Show(hint, true);
            Show(t.canvas, false);
            if (menuButton) menuButton->OnMenu();
            server->ShowRTRankTopUser();
            break;
        default: break;
    }
    // The hand shows only for the step that points, where its control is drawn now; the
    // highlight goes with it.
    t.PointAt(step);
}

void TypeEffect::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("TypeEffect", *this);
    entry.Field("textNumber", textNumber);
    entry.Field("isNormalCat", isNormalCat);
    entry.Field("sliderCheck", sliderCheck);
    entry.Field("stageCheck", stageCheck);
    entry.Object("chatText", chatText);
    entry.Object("TitleText", TitleText);
    entry.Object("notificationText", notificationText);
    entry.Object("chatSound", chatSound);
    entry.Object("normalBox", normalBox);
    entry.Object("buskingToolScrollRect", buskingToolScrollRect);
    entry.Object("SkillChats", SkillChats);
    entry.Op("NextText", [this] { NextText(); });
    // Registered beside NextText so that a waiting step can also be run by name, past the gate.
    entry.Op("NextText1", [this] { NextText1(); });
    entry.Op("NextText2", [this] { NextText2(); });
}
