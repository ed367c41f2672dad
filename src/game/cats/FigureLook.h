#pragma once
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

// How cat figures are drawn in the waiting room and on stage: every picture under a figure
// (its own and its children's, shown or not) takes the same colour, alpha or sorting layer.
namespace figurelook {

inline constexpr engine::Color kOnStageGrey{0.55f, 0.55f, 0.55f, 1};

void SetColor(engine::GameObject& figure, engine::Color color);
void SetAlpha(engine::GameObject& figure, float alpha);
void SetSortingLayer(engine::GameObject& figure, const std::string& layer);
// Entries 2..5 of a list of stage targets follow the map's cat limit (3, 5 or 7 cats with the
// lead): with 3 they are hidden, with 5 entries 2 and 3 are shown, with 7 all of them.
void ShowTargetsForCatLimit(int catLimit, const std::vector<engine::GameObject*>& targets);
// The number a label shows, 0 when it shows none.
int LabelNumber(const std::string& text);

}  // namespace figurelook
