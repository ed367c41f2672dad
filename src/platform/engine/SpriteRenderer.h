#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SpriteId.h"

namespace engine {

// A picture in the world (cats, tools, the street), drawn by sorting layer, then order.
class SpriteRenderer : public Component {
public:
    SpriteId sprite;
    Color color = Color::White();
    bool flipX = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace engine
