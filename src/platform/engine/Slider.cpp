/*
 * Funnels each setter through Apply, which stores the value and moves the fill and knob before it
 * notifies, so a listener finds the slider already settled.
 */
#include "platform/engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace engine {

// The upper bound is raised to min_ when max_ lies below it, as std::clamp needs ordered bounds;
// min_ then wins.
float Slider::Clamped(float value) const {
    value = std::clamp(value, min_, std::max(min_, max_));
    return wholeNumbers ? std::round(value) : value;
}

void Slider::Apply(float value, bool notify) {
    const float next = Clamped(value);
    if (next == value_) return;
    value_ = next;
    if (fillRect != nullptr) {
        fillRect->transform.anchorMin.x = 0;
        fillRect->transform.anchorMax.x = normalizedValue();
    }
    if (handleRect != nullptr) {
        // Read before the anchor moves and written back after, since the anchored position is
        // measured from the anchor.
        const Vector2 offset = handleRect->AnchoredPosition();
        handleRect->transform.anchorMin.x = handleRect->transform.anchorMax.x = normalizedValue();
        handleRect->SetAnchoredPosition(offset);
    }
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetMinValue(float min) {
    min_ = min;
    Apply(value_, true);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Apply(value_, true);
}

}  // namespace engine
