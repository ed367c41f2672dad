#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    // A press: fires onClick when the button is active and interactable. Returns whether it did.
    bool Click() {
        if (!isActiveAndEnabled() || !interactable) return false;
        onClick.Invoke();
        return true;
    }
};

}  // namespace engine
