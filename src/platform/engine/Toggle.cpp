/*
 * Stores a switch's state through Apply, which shows or hides the check mark before notifying, so
 * listeners find both changed; setting the same state does nothing.
 */
#include "platform/engine/Toggle.h"

#include "platform/engine/GameObject.h"

namespace engine {

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (graphic != nullptr) graphic->SetActive(on);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

bool Toggle::Click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace engine
