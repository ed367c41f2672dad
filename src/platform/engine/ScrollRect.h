#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// A scrolling view: `content` moves inside `viewport` (the view's own object when unset), which
// cuts what it shows to its rect. The content hangs from the viewport's top (vertical) or left
// (horizontal) edge; normalizedPosition is 0..1 on each axis (y = 1 at the top, x = 0 at the left).
// The window scrolls it by drag and wheel, the headless driver by its `scroll` command; both go
// through ScrollBy, and a tapped cell is brought wholly into view by ShowChild.
class ScrollRect : public Component {
public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    Vector2 normalizedPosition{0, 1};

    // How far the content reaches past the view on each axis (0 where it fits).
    Vector2 Overflow() const;
    // Moves the content by `delta` canvas pixels, as a finger dragging it does: dragging up
    // (delta.y > 0) shows what lies further down. An axis that does not scroll stays put.
    void ScrollBy(Vector2 delta);
    // Scrolls as little as brings `descendant` (an object inside the content) wholly into view,
    // or its top-left part when it is larger than the view.
    void ShowChild(const GameObject& descendant);
    // Puts the content where the scroll position says. The content's size may change at any time
    // (lists grow as items open), so the window calls this before it draws.
    void Place();

private:
    const GameObject& View() const;
};

// The scroll view that `object` is, or lies inside; nullptr if none.
ScrollRect* ScrollViewOf(GameObject& object);
// Scrolls every view that `object` lies inside so that it can be seen.
void ScrollIntoView(const GameObject& object);

}  // namespace engine
