#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/SpriteRenderer.h"

// A spectator's picture while it stands and watches: the walking picture is switched off then,
// and this one, on the same object's child, takes its place (facing the same way), so that a
// spectator never stands in the street unseen.
class StandingPicture : public engine::Behaviour {
public:
    engine::SpriteRenderer* walking = nullptr;

protected:
    void Update() override;
};
