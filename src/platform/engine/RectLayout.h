#pragma once
#include "platform/engine/Math.h"

namespace engine {

class Canvas;
class GameObject;

// Where UI objects land on their canvas. Canvas space has its origin at the lower left of the
// root canvas and spans its reference resolution (1080 × 1920); the window maps it to the screen.

// The root canvas above obj (or obj's own), nullptr when obj is not UI.
const Canvas* RootCanvasOf(const GameObject& obj);
// obj's rect in canvas space, with every scale above it applied.
Rect CanvasRect(const GameObject& obj);

// Where obj's pivot lands in canvas space and how much one of its local units measures there:
// a figure of the world placed inside a panel is drawn by this.
struct CanvasPlacement {
    Vector2 pivot;
    Vector2 scale{1, 1};
};
CanvasPlacement CanvasPlacementOf(const GameObject& obj);

}  // namespace engine
