#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// The buttons along the foot of a window, some of which the rules show or hide as they offer
// them (the video that doubles a reward): the shown ones stand side by side, `spacing` apart,
// centred on the window, so that a lone button stands in the middle rather than where its
// neighbour's place left it.
class ButtonRow : public engine::Behaviour {
public:
    std::vector<engine::GameObject*> buttons;  // left to right, children of the window
    float spacing = 0;

protected:
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }

private:
    void Arrange();
};
