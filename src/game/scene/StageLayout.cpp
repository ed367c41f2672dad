/*
 * Computes slot offsets and applies the band's shared transform.
 */
#include "game/scene/StageLayout.h"

namespace stagelayout {

engine::Vector3 SlotPosition(int slot) {
    const float side = slot % 2 == 0 ? -1.0f : 1.0f;
    // Integer division pairs the slots: 2 and 3 land at x -4 and 4.
    return {side * kSlotPitch * static_cast<float>(slot / 2 + 1), 0, 0};
}

void PlaceAsBand(engine::GameObject& obj) {
    obj.transform.localPosition = kLeadAt;
    obj.transform.localScale = {kBandScale, kBandScale, 1};
}

}  // namespace stagelayout
