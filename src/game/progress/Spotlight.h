#pragma once
#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// The tutorial's dark backdrop with a hole in it: while one of its highlights shows, the dim is
// four bands round the highlight's rect, so that the control it frames stays in full light; with
// none, one band darkens the whole screen. The bands are children of the backdrop, which keeps
// taking the screen's taps.
class Spotlight : public engine::Behaviour {
public:
    std::vector<const engine::GameObject*> highlights;  // the first one shown is lit
    std::array<engine::GameObject*, 4> bands{};         // above, below, left and right of the light

protected:
    void OnEnable() override { Update(); }
    void Update() override;
};
