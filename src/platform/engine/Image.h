#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SpriteId.h"

namespace engine {

// A UI picture. fillAmount (0..1) shows part of it, as gauges and cooldown clocks do.
class Image : public Component {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteId sprite;
    Color color = Color::White();
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Whether taps on this picture count (a button whose image does not receive taps cannot be
    // pressed).
    bool raycastTarget = true;
};

}  // namespace engine
