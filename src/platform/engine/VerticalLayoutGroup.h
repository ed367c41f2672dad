#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Text.h"

namespace engine {

// Stacks the active children top to bottom, each at its own size, `spacing` apart, inside the
// padding, placed across and along by childAlignment. It lays them out again whenever the
// alignment is set and whenever Rebuild is called (the window does before it draws).
class VerticalLayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0;

    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment);
    void Rebuild();

private:
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
