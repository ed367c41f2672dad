#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// An orthographic camera looking down -z at its object's position. It shows a world area
// 2 × orthographicSize high and aspect × that wide, drawn into `rect`, a part of the screen in
// viewport fractions (0..1, origin lower left). Viewport points are fractions of that rect.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1};
    Color backgroundColor = Color::Black();

    // Width over height of the part of the screen it draws into.
    float aspect() const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // Screen points are pixels (Application's screen size), origin lower left.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

protected:
    void OnBecameActive() override;
    void OnBecameInactive() override;
};

}  // namespace engine
