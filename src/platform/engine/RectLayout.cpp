#include "platform/engine/RectLayout.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {
// The mapping from an object's local space (origin at its pivot) to canvas space.
struct Frame {
    Vector2 offset;
    Vector2 scale{1, 1};
    Vector2 Apply(Vector2 p) const { return offset + Scale(scale, p); }
};

// `top` is obj or one of its parents; the root canvas's frame spans canvas space, unscaled.
Frame FrameBelow(const GameObject& obj, const GameObject& top) {
    if (&obj == &top) return {Scale(obj.transform.pivot, obj.RectSize()), {1, 1}};
    const Frame parent = FrameBelow(*obj.parent(), top);
    const Vector3& p = obj.transform.localPosition;
    const Vector3& s = obj.transform.localScale;
    return {parent.Apply({p.x, p.y}), Scale(parent.scale, {s.x, s.y})};
}

// Measured from the outermost canvas above it (an object under none is its own root): one walk
// up, since layout and drawing ask this of every object every frame.
Frame FrameOf(const GameObject& obj) {
    const GameObject* top = &obj;
    for (const GameObject* at = &obj; at != nullptr; at = at->parent())
        if (at->GetComponent<Canvas>() != nullptr) top = at;
    return FrameBelow(obj, *top);
}
}  // namespace

const Canvas* RootCanvasOf(const GameObject& obj) {
    const Canvas* found = nullptr;
    for (const GameObject* at = &obj; at != nullptr; at = at->parent())
        if (const Canvas* c = at->GetComponent<Canvas>()) found = c;
    return found;
}

CanvasPlacement CanvasPlacementOf(const GameObject& obj) {
    const Frame frame = FrameOf(obj);
    return {frame.offset, frame.scale};
}

Rect CanvasRect(const GameObject& obj) {
    const Frame frame = FrameOf(obj);
    const Vector2 size = obj.RectSize();
    const Vector2 a = frame.Apply(Scale(obj.transform.pivot, size) * -1.0f);
    const Vector2 b = frame.Apply(Scale(Vector2{1, 1} - obj.transform.pivot, size));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
