/*
 * Copies the walking renderer's state every frame, inverting enabled and mirroring flipX.
 */
#include "game/cats/StandingPicture.h"

#include "platform/engine/GameObject.h"

void StandingPicture::Update() {
    auto* own = gameObject().GetComponent<engine::SpriteRenderer>();
    if (walking == nullptr || own == nullptr) return;
    own->SetEnabled(!walking->enabled());
    own->flipX = walking->flipX;
}
