#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// The root of a UI tree. A root canvas spans its reference resolution (a portrait phone screen
// by default); everything below it is laid out by its Transform's rect. The sorting layer places
// the whole canvas among the sprites' layers (see SortingLayer.h).
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // A canvas inside another normally draws in its parent's place; with this set it draws by
    // its own sorting layer and order instead, apart from the canvas around it.
    bool overrideSorting = false;
};

// Lets a canvas receive taps. Switched off, nothing on its canvas can be tapped.
class GraphicRaycaster : public Component {};

}  // namespace engine
