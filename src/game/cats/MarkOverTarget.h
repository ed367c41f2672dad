#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// The picture of a selection marker whose object the rules move by a fixed lift and name after
// the chosen target: it stands on the target of that name itself, whatever the lift, so that the
// marker rings the chosen cat at the band's own scale.
class MarkOverTarget : public engine::Behaviour {
public:
    engine::GameObject* targets = nullptr;  // the targets, children named as the marker is

protected:
    void Update() override;
};
