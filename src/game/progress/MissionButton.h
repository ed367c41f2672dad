#pragma once
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Slider.h"

// The looks of a mission's claim button and progress bar, shared by the levelled and the daily
// missions. A claim button's first child is its reward icon and its second the reward label; a
// bar's third child is its "{0}/{1}" label.
namespace missionbutton {

inline constexpr float kGrey = 0.7294f;

void SetGrey(engine::Button& button);
void SetWhite(engine::Button& button);
// Whether the button already shows the claimable look (the record that it was counted).
bool IsWhite(const engine::Button& button);
// Grey, disabled, reward icon hidden, "완료" in the reward label.
void SetClaimed(engine::Button& button);
// Enabled with its reward icon, the reward amount in the label (colour untouched).
void SetUnclaimed(engine::Button& button, int reward);
void SetRewardLabel(engine::Button& button, int reward);
// The reward icon of a reward kind as the charts name it ("NyanJelly", "NyanSilk", "Fish").
void SetRewardKind(engine::Button& button, const std::string& kind);

void SetBar(engine::Slider& bar, int value, int goal);
void SetBarLabel(engine::Slider& bar, int value, int goal);

}  // namespace missionbutton
