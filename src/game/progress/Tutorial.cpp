#include "game/progress/Tutorial.h"

#include "game/cats/MenuButton.h"
#include "game/economy/GoldManager.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Text.h"

namespace {

void Show(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

engine::GameObject* Item(const std::vector<engine::GameObject*>& list, std::size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Does `area` lie over a word shown on `control` or on anything it holds?
bool HidesAWordOf(const engine::Rect& area, const engine::GameObject& control) {
    if (!control.activeSelf()) return false;
    if (const auto* text = control.GetComponent<engine::Text>(); text && text->isActiveAndEnabled() && !text->text.empty())
        if (Overlap(area, engine::CanvasRect(control))) return true;
    for (int i = 0; i < control.childCount(); ++i)
        if (HidesAWordOf(area, *control.GetChild(i))) return true;
    return false;
}

}  // namespace

engine::GameObject* Tutorial::StepControl(int step) const {
    const auto found = stepControls.find(step);
    return found != stepControls.end() ? found->second : nullptr;
}

void Tutorial::PointAt(int step) {
    const engine::GameObject* control = StepControl(step);
    // The highlight, while it shows, frames the control the step is about.
    if (engine::GameObject* highlight = Item(spriteMask, 1); control && highlight && highlight->activeSelf())
        Cover(highlight, control);
    if (!arrow) return;
    arrow->SetActive(false);
    if (control == nullptr) return;
    // The fingertip, at the top of the hand's picture, on the control's centre; where the hand
    // would then hide one of the control's words (a price, a caption), it points up at the
    // middle of the control's lower edge from below instead, if there is room on the screen.
    const engine::Rect target = engine::CanvasRect(*control);
    PlaceFingertip(target.center());
    if (HidesAWordOf(engine::CanvasRect(*arrow), *control) && target.y - engine::CanvasRect(*arrow).height >= 0)
        PlaceFingertip({target.center().x, target.y});
    arrow->SetActive(true);
}

void Tutorial::PlaceFingertip(engine::Vector2 at) {
    const engine::Rect hand = engine::CanvasRect(*arrow);
    const engine::Vector2 shift = at - engine::Vector2{hand.center().x, hand.y + hand.height};
    const engine::Vector2 now = arrow->AnchoredPosition();
    arrow->SetAnchoredPosition({now.x + shift.x, now.y + shift.y});
}

void Tutorial::Cover(engine::GameObject* overlay, const engine::GameObject* control) {
    if (!overlay || !control) return;
    const engine::Rect want = engine::CanvasRect(*control);
    const engine::Rect now = engine::CanvasRect(*overlay);
    const engine::Vector2 size = overlay->transform.sizeDelta;
    // Canvas pixels per unit of the overlay, so that any scale above it is kept.
    const engine::Vector2 unit{size.x > 0 ? now.width / size.x : 1, size.y > 0 ? now.height / size.y : 1};
    overlay->transform.sizeDelta = {want.width / unit.x, want.height / unit.y};
    const engine::Vector2 shift = want.center() - engine::CanvasRect(*overlay).center();
    const engine::Vector2 at = overlay->AnchoredPosition();
    overlay->SetAnchoredPosition({at.x + shift.x / unit.x, at.y + shift.y / unit.y});
}

void Tutorial::PassMike() { LeaveUpgradeStep(); }
void Tutorial::PassStage() { LeaveUpgradeStep(); }

void Tutorial::LeaveUpgradeStep() {
    SetActive_donationBoxButtons_RaycastTarget(true);
    Show(Item(spriteMask, 1), false);
    Show(whiteImage, false);
    Show(backGroundImage, true);
    if (menuButton) {
        menuButton->OnBuskingToolButton();
        menuButton->ClcikMainMenuXButton();
    }
    Show(chat, true);
    if (typeEffect) typeEffect->NextText();
}

void Tutorial::CheckNext(bool isNormalCat) {
    const std::size_t index = isNormalCat ? 1 : 0;
    if (chatCatImage && index < chatCatSprites.size()) chatCatImage->sprite = chatCatSprites[index];
}

void Tutorial::SetActiveGraphicRaycasters(bool isActive) {
    for (auto* raycaster : graphicRaycasters)
        if (raycaster) raycaster->SetEnabled(isActive);
    // While the game's controls take no presses the highlight takes them for the control it
    // frames (the busking-tool menu button of step 12); otherwise a press on it reaches the
    // control beneath.
    if (engine::GameObject* highlight = Item(spriteMask, 1))
        if (auto* image = highlight->GetComponent<engine::Image>()) image->raycastTarget = !isActive;
}

void Tutorial::SetActive_donationBoxButtons_RaycastTarget(bool isActive) {
    for (auto* image : donationBoxButtons)
        if (image) image->raycastTarget = isActive;
}

void Tutorial::StartCheckSliderValue() {
    StopRoutine("CheckSliderValue");
    StartRoutine("CheckSliderValue", CheckSliderValue());
}

// The player taps for gold until the lowest gold digit reaches the price of the first mic
// upgrade; then the script goes on to the upgrade.
engine::Routine Tutorial::CheckSliderValue() {
    const int goal = chart::Int(server->upgradeData, 1, "Upgrade_F_Gold");
    if (slider) {
        if (engine::GameObject* label = slider->gameObject().GetChild(3))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = "화면을 탭 해서      " + std::to_string(goal) + "원 모으기";
        slider->SetMaxValue(static_cast<float>(goal));
    }
    const auto gold = [this] {
        return goldManager && !goldManager->goldStorageList.empty() ? goldManager->goldStorageList[0] : 0.0f;
    };
    while (gold() < static_cast<float>(goal)) {
        if (slider) slider->SetValue(gold());
        co_await engine::NextFrame();
    }
    co_await engine::Wait(0.1f);
    Show(backGroundImage, true);
    Show(Item(spriteMask, 1), true);
    Show(chat, true);
    if (slider) slider->gameObject().SetActive(false);
    if (typeEffect) typeEffect->NextText();
}

void Tutorial::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Tutorial", *this);
    entry.Object("backGroundImage", backGroundImage);
    entry.Object("chat", chat);
    entry.Object("spriteMask", spriteMask);
    entry.Object("notificationPopUp", notificationPopUp);
    entry.Object("chatCatImage", chatCatImage);
    entry.Object("graphicRaycasters", graphicRaycasters);
    entry.Object("donationBoxButtons", donationBoxButtons);
    entry.Object("slider", slider);
    entry.Object("arrow", arrow);
    entry.Object("whiteImage", whiteImage);
    entry.Object("canvas", canvas);
    entry.Object("mikeUpgrade", mikeUpgrade);
    entry.Object("selectPlace", selectPlace);
    entry.Object("selectPlaceCancelButton", selectPlaceCancelButton);
    entry.Object("boxOneMoreButton", boxOneMoreButton);
    entry.Object("maskButton", maskButton);
    entry.Op("PassMike", [this] { PassMike(); });
    entry.Op("PassStage", [this] { PassStage(); });
    entry.Op("CheckNext", [this](bool isNormalCat) { CheckNext(isNormalCat); });
    entry.Op("SetActiveGraphicRaycasters", [this](bool isActive) { SetActiveGraphicRaycasters(isActive); });
    entry.Op("SetActive_donationBoxButtons_RaycastTarget",
             [this](bool isActive) { SetActive_donationBoxButtons_RaycastTarget(isActive); });
    entry.Op("StartCheckSliderValue", [this] { StartCheckSliderValue(); });
}
