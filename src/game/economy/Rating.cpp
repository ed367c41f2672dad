/*
 * Asks the player for a rating inside the tutorial's chat bubble. ShowPrompt borrows the tutorial
 * canvas and reveals the answer buttons, and ChoiseFun handles both rounds of answers, with eState
 * remembering the first one. The second answer opens the store page, opens the opinion popup or
 * closes the prompt. Each way out has to hide the canvas and the buttons separately and let the
 * backdrop catch taps again.
 */
#include "game/economy/Rating.h"

#include "game/economy/SoundManger.h"
#include "game/economy/StoreLinks.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/Server.h"
#include "platform/engine/Application.h"
#include "platform/engine/Image.h"
#include "platform/engine/Registry.h"

namespace {

void SetActive(engine::GameObject* obj, bool active) {
    if (obj != nullptr) obj->SetActive(active);
}

// The answers sit on the game's canvas, under the tutorial's backdrop: while the prompt is up the
// backdrop lets taps through to them.
void LetTapsThrough(engine::Button* backdrop, bool through) {
    if (backdrop == nullptr) return;
    if (auto* image = backdrop->gameObject().GetComponent<engine::Image>()) image->raycastTarget = !through;
}

}  // namespace

// Climbs from the first answer's label to its button and then to the group holding the buttons, so
// the label must stay directly under the button. Returns null when a link is missing, which
// SetActive ignores.
engine::GameObject* Rating::AnswerButtons() const {
    if (ratingButtonTexts.empty() || ratingButtonTexts[0] == nullptr) return nullptr;
    engine::GameObject* button = ratingButtonTexts[0]->gameObject().parent();
    return button != nullptr ? button->parent() : nullptr;
}

void Rating::ActiveRatingPopup() { StartRoutine("ActiveRatingPopup", ShowPrompt()); }

engine::Routine Rating::ShowPrompt() {
    co_await engine::Wait(0.5f);
    // The backdrop must not react as a button while the question is up.
    if (BGButton != nullptr) BGButton->interactable = false;
    LetTapsThrough(BGButton, true);
    // The bubble is the tutorial's: its own script must not run while the canvas shows.
    typeEffect->SetEnabled(false);
    SetActive(tutorial->canvas, true);
    typeEffect->TitleText->text = "매니저 고양이";
    typeEffect->chatText->text = "버스킹 공연 즐길만 한가냥?";
    if (typeEffect->chatSound != nullptr) typeEffect->chatSound->Play();
    if (tutorial->chat != nullptr) {
        tutorial->chat->SetAnchoredPosition({0, 0});
        tutorial->chat->SetActive(true);
    }
    if (tutorial->chatCatImage != nullptr) tutorial->chatCatImage->gameObject().SetActive(true);
    tutorial->CheckNext(false);
    // The answers appear a second after the question.
    co_await engine::Wait(1);
    SetActive(AnswerButtons(), true);
}

// Called for both rounds. The first answer only changes the question and the button labels and
// stores the branch in eState; the second acts on that branch, where a no closes the prompt in
// either case.
void Rating::ChoiseFun(bool isYes) {
    soundManger->PlayMenuButtonSound();
    if (eState == EState::NotChoies) {
        if (typeEffect->chatSound != nullptr) typeEffect->chatSound->Play();
        ratingButtonTexts[0]->text = "..게임이나 할래냥";
        if (isYes) {
            typeEffect->chatText->text = "그렇다면 다른 밴드도 같이 공연할 수 있게 스토어에 칭찬을 남겨달라냥 :)";
            ratingButtonTexts[1]->text = "좋다냥!!";
            eState = EState::YesFun;
        } else {
            typeEffect->chatText->text = "흠.. 어떤 점이 부족할까냥?\n의견을 남겨달라냥";
            ratingButtonTexts[1]->text = "응, 의견 있다냥!";
            eState = EState::NoFun;
        }
        return;
    }
    if (!isYes)
        CloseRatingPopup();
    else if (eState == EState::YesFun)
        MoveRatingSite();
    else
        ActiveOpinionPopup();
}

void Rating::MoveRatingSite() {
    engine::Application::OpenURL(kStorePageUrl);
    // The store page can also be opened without the prompt; closing is then skipped, and with it
    // the button sound.
    if (tutorial->canvas != nullptr && tutorial->canvas->activeSelf()) CloseRatingPopup();
}

void Rating::CloseRatingPopup() {
    SetActive(tutorial->canvas, false);
    SetActive(AnswerButtons(), false);  // they sit over the game's UI, outside the tutorial canvas
    LetTapsThrough(BGButton, false);
    soundManger->PlayMenuButtonSound();
}

// Repeats the steps of CloseRatingPopup instead of calling it, so the button sound plays only
// once.
void Rating::ActiveOpinionPopup() {
    SetActive(server->popUpBG, true);
    SetActive(tutorial->canvas, false);
    SetActive(AnswerButtons(), false);
    LetTapsThrough(BGButton, false);
    SetActive(opinionPopup, true);
    soundManger->PlayMenuButtonSound();
}

// Sends the typed text as a log entry named "Opinion" and leaves the popup open.
void Rating::SendOpinion() {
    server->SendLog("Opinion", opinionText->text());
    soundManger->PlayMenuButtonSound();
}

void Rating::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Rating", *this);
    entry.Field("eState", eState);
    entry.Object("ratingButtonTexts", ratingButtonTexts);
    entry.Object("opinionPopup", opinionPopup);
    entry.Object("opinionText", opinionText);
    entry.Object("BGButton", BGButton);
    entry.Op("ActiveRatingPopup", [this] { ActiveRatingPopup(); });
    entry.Op("ChoiseFun", [this](bool isYes) { ChoiseFun(isYes); });
    entry.Op("MoveRatingSite", [this] { MoveRatingSite(); });
    entry.Op("CloseRatingPopup", [this] { CloseRatingPopup(); });
    entry.Op("ActiveOpinionPopup", [this] { ActiveOpinionPopup(); });
    entry.Op("SendOpinion", [this] { SendOpinion(); });
}
