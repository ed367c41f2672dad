/*
 * Converts points between world, viewport and screen, and keeps the scene's list of active cameras
 * in step with this component's state. The screen conversions only map pixels to and from the
 * camera's rect and leave the rest to the viewport ones. The screen size is read on each call, so
 * a resize takes effect at once.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace engine {

void Camera::OnBecameActive() { scene().activeCameras_.push_back(this); }

void Camera::OnBecameInactive() { std::erase(scene().activeCameras_, this); }

float Camera::aspect() const {
    const float width = static_cast<float>(Application::screenWidth()) * rect.width;
    const float height = static_cast<float>(Application::screenHeight()) * rect.height;
    // A full rect on a 1080 × 1920 screen gives 0.5625; a rect without height gives 1 instead of
    // dividing by zero.
    return height > 0 ? width / height : 1;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 eye = gameObject().WorldPosition();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // Viewport 0.5 is the camera's own position. With size 5 and aspect 0.5625, viewport (1, 1)
    // lies 2.8125 right of it and 5 above; z is the offset from the camera.
    return {eye.x + (viewport.x - 0.5f) * 2 * halfWidth, eye.y + (viewport.y - 0.5f) * 2 * halfHeight, eye.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 eye = gameObject().WorldPosition();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    return {0.5f + (world.x - eye.x) / (2 * halfWidth), 0.5f + (world.y - eye.y) / (2 * halfHeight), world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const auto w = static_cast<float>(Application::screenWidth());
    const auto h = static_cast<float>(Application::screenHeight());
    // With rect.x and rect.width both 0.5 on a 1080-pixel screen, pixel 810 becomes (810 - 540) /
    // 540 = 0.5.
    return ViewportToWorldPoint(
        {(screen.x - rect.x * w) / (rect.width * w), (screen.y - rect.y * h) / (rect.height * h), screen.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const auto w = static_cast<float>(Application::screenWidth());
    const auto h = static_cast<float>(Application::screenHeight());
    const Vector3 v = WorldToViewportPoint(world);
    return {rect.x * w + v.x * rect.width * w, rect.y * h + v.y * rect.height * h, v.z};
}

}  // namespace engine
