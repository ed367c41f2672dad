/*
 * Positions content behind a viewport from normalizedPosition, where y = 1 is the top and x = 0
 * the left. ScrollBy turns distances into fractions of the overflow, and ShowChild works out such
 * a distance from canvas rectangles; both rely on Place to move the content.
 */
#include "platform/engine/ScrollRect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectLayout.h"

#include <algorithm>

namespace engine {

namespace {

bool IsInside(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

// How far the content must move along an axis so that [low, high] lies inside [viewLow, viewHigh];
// the low end wins when it cannot all fit.
float Correction(float low, float high, float viewLow, float viewHigh) {
    // In a view of 0 to 100, the range 120 to 150 gives -50 and -20 to 30 gives 20.
    if (high - low > viewHigh - viewLow || low < viewLow) return viewLow - low;
    if (high > viewHigh) return viewHigh - high;
    return 0;
}

}  // namespace

const GameObject& ScrollRect::View() const { return viewport != nullptr ? *viewport : gameObject(); }

Vector2 ScrollRect::Overflow() const {
    if (content == nullptr) return {0, 0};
    const Vector2 spill = content->RectSize() - View().RectSize();
    return {std::max(0.f, spill.x), std::max(0.f, spill.y)};
}

// delta is the content's movement, up and right positive. With an overflow of 400, moving up 100
// from y = 1 gives 0.75.
void ScrollRect::ScrollBy(Vector2 delta) {
    const Vector2 overflow = Overflow();
    if (vertical && overflow.y > 0)
        normalizedPosition.y = std::clamp(normalizedPosition.y - delta.y / overflow.y, 0.f, 1.f);
    if (horizontal && overflow.x > 0)
        normalizedPosition.x = std::clamp(normalizedPosition.x - delta.x / overflow.x, 0.f, 1.f);
    Place();
}

void ScrollRect::ShowChild(const GameObject& descendant) {
    if (content == nullptr || !IsInside(descendant, *content)) return;
    // Applies the current normalizedPosition first, so the rectangles below are measured where the
    // content belongs.
    Place();
    const Rect cell = CanvasRect(descendant);
    const Rect view = CanvasRect(View());
    // Canvas y grows upwards while the top edge must win, so the vertical axis is measured downwards.
    const float up = -Correction(-(cell.y + cell.height), -cell.y, -(view.y + view.height), -view.y);
    const float right = Correction(cell.x, cell.x + cell.width, view.x, view.x + view.width);
    ScrollBy({right, up});
}

void ScrollRect::Place() {
    if (content == nullptr) return;
    const Vector2 overflow = Overflow();
    Vector2 position = content->AnchoredPosition();
    // An axis that is switched off keeps its present position.
    if (vertical) position.y = overflow.y * (1 - std::clamp(normalizedPosition.y, 0.f, 1.f));
    if (horizontal) position.x = -overflow.x * std::clamp(normalizedPosition.x, 0.f, 1.f);
    content->SetAnchoredPosition(position);
}

// The search starts at the object itself and returns the nearest match, or null.
ScrollRect* ScrollViewOf(GameObject& object) {
    for (GameObject* at = &object; at != nullptr; at = at->parent())
        if (auto* scroll = at->GetComponent<ScrollRect>()) return scroll;
    return nullptr;
}

// Works from the innermost view outwards, so each outer view measures the object after inner ones
// have moved it.
void ScrollIntoView(const GameObject& object) {
    for (const GameObject* at = object.parent(); at != nullptr; at = at->parent())
        if (auto* scroll = at->GetComponent<ScrollRect>()) scroll->ShowChild(object);
}

}  // namespace engine
