#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// A scrolling view: `content` moves inside `viewport`. normalizedPosition is 0..1 on each axis
// (y = 1 at the top). The window scrolls it by drag and wheel.
class ScrollRect : public Component {
public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    Vector2 normalizedPosition{0, 1};
};

}  // namespace engine
