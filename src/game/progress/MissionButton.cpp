/*
 * Sets the look of mission buttons and progress bars by reaching into the child objects of each
 * control. State is kept in the look itself: the image colour records whether a button was counted
 * as claimable, and IsWhite reads it back. Children and components are checked for null before
 * use, so a control that lacks one skips that part of the change.
 */
#include "game/progress/MissionButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace missionbutton {
namespace {

void SetColor(engine::Button& button, engine::Color color) {
    if (auto* image = button.gameObject().GetComponent<engine::Image>()) image->color = color;
}

engine::GameObject* RewardIcon(engine::Button& button) { return button.gameObject().GetChild(0); }
engine::GameObject* RewardLabel(engine::Button& button) { return button.gameObject().GetChild(1); }

void SetLabel(engine::GameObject* label, const std::string& text, engine::Vector2 position) {
    if (!label) return;
    if (auto* t = label->GetComponent<engine::Text>()) t->text = text;
    label->SetAnchoredPosition(position);
}

}  // namespace

void SetGrey(engine::Button& button) { SetColor(button, {kGrey, kGrey, kGrey, 1}); }
void SetWhite(engine::Button& button) { SetColor(button, engine::Color::White()); }

// Tests only the red channel, for exactly 1, so the grey of 0.7294 and a button without an image
// both give false.
bool IsWhite(const engine::Button& button) {
    auto* image = button.gameObject().GetComponent<engine::Image>();
    return image && image->color.r == 1;
}

void SetClaimed(engine::Button& button) {
    SetGrey(button);
    button.interactable = false;
    if (auto* icon = RewardIcon(button)) icon->SetActive(false);
    SetLabel(RewardLabel(button), "완료", {0, 8});
}

// Undoes SetClaimed except for the grey, which stays until SetWhite is called.
void SetUnclaimed(engine::Button& button, int reward) {
    button.interactable = true;
    if (auto* icon = RewardIcon(button)) icon->SetActive(true);
    SetRewardLabel(button, reward);
}

void SetRewardLabel(engine::Button& button, int reward) {
    SetLabel(RewardLabel(button), std::to_string(reward), {34, 8});
}

void SetRewardKind(engine::Button& button, const std::string& kind) {
    engine::GameObject* icon = RewardIcon(button);
    auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // A kind that is neither jelly nor silk, an empty string included, gets the fish icon at index
    // 1.
    const int index = kind == "NyanJelly" ? 7 : kind == "NyanSilk" ? 8 : 1;  // jelly, silk, fish
    image->sprite = {"icon", index};
}

void SetBar(engine::Slider& bar, int value, int goal) {
    bar.SetMaxValue(static_cast<float>(goal));
    bar.SetValue(static_cast<float>(value));
    SetBarLabel(bar, value, goal);
}

// The value is not capped at the goal, so 7 of 5 reads "7/5".
void SetBarLabel(engine::Slider& bar, int value, int goal) {
    engine::GameObject* label = bar.gameObject().GetChild(2);
    if (!label) return;
    if (auto* t = label->GetComponent<engine::Text>()) t->text = std::to_string(value) + "/" + std::to_string(goal);
}

}  // namespace missionbutton
