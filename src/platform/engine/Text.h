#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Where content sits in its rect (text in a label, children in a layout group).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A UI label. The text is kept exactly as set, rich-text tags (<size=47>, <color=#D23953>)
// included; the renderer interprets them.
class Text : public Component {
public:
    std::string text;
    int fontSize = 40;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Whether <size=N> tags change the size of their words. A cell of a list keeps every word of
    // its row at its own font size (off), so a name's larger suffix does not stand out there.
    bool sizeTags = true;
};

}  // namespace engine
