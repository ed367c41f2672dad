#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class GameObject;

// An on/off switch. Setting isOn to a new state fires onValueChanged; a press flips it.
class Toggle : public Component {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // A press: flips the state when active and interactable. Returns whether it did.
    bool Click();

    bool interactable = true;
    // The check mark: shown exactly while the toggle is on.
    GameObject* graphic = nullptr;
    Event<bool> onValueChanged;

private:
    void Apply(bool on, bool notify);
    bool isOn_ = false;
};

}  // namespace engine
