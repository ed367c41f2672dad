#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class GameObject;

// A value between min and max. Every change of the value fires onValueChanged, also one made by
// a listener of onValueChanged itself: the nested call runs to its end before the outer one goes
// on (the gauge's level-up sets the value from inside its own change handler). Setting the same
// value again fires nothing. Changing min or max re-clamps the value, which may fire.
class Slider : public Component {
public:
    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // 0 at min, 1 at max.
    float normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetMinValue(float min);
    void SetMaxValue(float max);

    bool interactable = true;
    bool wholeNumbers = false;
    // The filled part: its right anchor follows normalizedValue (left to right).
    GameObject* fillRect = nullptr;
    // The knob: its anchor follows normalizedValue along the slider, its offset from it kept.
    GameObject* handleRect = nullptr;
    Event<float> onValueChanged;

private:
    float Clamped(float value) const;
    void Apply(float value, bool notify);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
};

}  // namespace engine
