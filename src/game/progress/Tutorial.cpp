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

}  // namespace

engine::GameObject* Tutorial::StepControl(int step) const {
    const auto found = stepControls.find(step);
    return found != stepControls.end() ? found->second : nullptr;
}

void Tutorial::PointAt(int step) {
    if (!arrow) return;
    arrow->SetActive(false);
    const engine::GameObject* control = StepControl(step);
    if (control == nullptr) return;
    // The hand's fingertip, at the top of its picture, on the control's centre.
    const engine::Rect hand = engine::CanvasRect(*arrow);
    const engine::Vector2 shift = engine::CanvasRect(*control).center() - engine::Vector2{hand.center().x, hand.y + hand.height};
    const engine::Vector2 at = arrow->AnchoredPosition();
    arrow->SetAnchoredPosition({at.x + shift.x, at.y + shift.y});
    arrow->SetActive(true);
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
