/*
 * Runs a state machine whose states play keyframe curves onto the component's own object. Each
 * tick advances the time, takes at most one transition and then applies the curves of the state
 * that is current after it, so a newly entered state shows its first values in the same tick.
 * Transitions name their states, and Play turns the name into an index into states_. Triggers,
 * booleans and integers share one map of ints.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

namespace engine {

// Keys must be in ascending time order, because the first key at or after the time closes the
// segment. Keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.5 / 2 = 2.5. No keys gives 0.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
        }
    }
    return keys.back().value;
}

void Animator::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    // The first state added becomes the current one, so the machine has a state even before it is
    // activated.
    if (current_ < 0) current_ = 0;
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::SetTrigger(const std::string& name) { values_[name] = 1; }
void Animator::ResetTrigger(const std::string& name) { values_[name] = 0; }
void Animator::SetBool(const std::string& name, bool value) { values_[name] = value ? 1 : 0; }
void Animator::SetInteger(const std::string& name, int value) { values_[name] = value; }

bool Animator::GetBool(const std::string& name) const { return GetInteger(name) != 0; }

int Animator::GetInteger(const std::string& name) const {
    const auto it = values_.find(name);
    // A parameter never set reads as 0, and looking it up does not create it.
    return it == values_.end() ? 0 : it->second;
}

const AnimatorState* Animator::Current() const {
    return current_ >= 0 ? &states_[static_cast<std::size_t>(current_)] : nullptr;
}

const AnimatorState* Animator::Find(std::string_view name) const {
    const auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

// An unknown name changes nothing: the current state and its time carry on. The start is given as
// a fraction of the length, so 0.5 in a 2 s state begins at 1,000,000 µs.
void Animator::Play(const std::string& state, float at) {
    if (const AnimatorState* found = Find(state)) {
        // An index stays valid when AddState makes the vector reallocate, which a stored pointer
        // would not.
        current_ = static_cast<int>(found - states_.data());
        timeInState_ = SecondsToMicros(static_cast<double>(at) * found->length);
    }
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current_ >= 0 ? Current()->name : none;
}

float Animator::normalizedTime() const {
    const AnimatorState* state = Current();
    if (state == nullptr) return 0;
    const Micros length = SecondsToMicros(state->length);
    // Not wrapped for looping states: 5 s into a 2 s loop gives 2.5. A state without length counts
    // as finished at once, which also avoids dividing by zero.
    return length > 0 ? static_cast<float>(static_cast<double>(timeInState_) / static_cast<double>(length)) : 1.0f;
}

void Animator::OnBecameActive() {
    current_ = states_.empty() ? -1 : 0;
    timeInState_ = 0;
    values_.clear();
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // The exit time is a minimum, not an exact moment, and it applies in addition to the
    // conditions, which must all hold. A transition with neither holds on the first tick it is
    // checked.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const int v = GetInteger(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = v != 0; break;
            case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
            case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
            case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
            case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t) {
    // Triggers are consumed by the transition that used them.
    for (const AnimatorCondition& c : t.conditions)
        if (c.mode == AnimatorCondition::Mode::If) ResetTrigger(c.parameter);
    Play(t.to);
}

void Animator::Tick(std::int64_t deltaMicros) {
    const AnimatorState* state = Current();
    if (state == nullptr) return;
    // Both speeds multiply the step, and the result is rounded to whole microseconds: 16,667 at
    // half speed adds 8,334.
    timeInState_ += std::llround(static_cast<double>(deltaMicros) * speed * state->speed);

    const AnimatorTransition* chosen = nullptr;
    // Excluding the current state as target keeps a condition that stays true from restarting it
    // every tick.
    for (const auto& t : transitions_)
        if (t.from.empty() && t.to != state->name && Holds(t)) {
            chosen = &t;
            break;
        }
    // Reached only when no any-state transition applied. Here a state may name itself as target,
    // which restarts it from time 0.
    if (chosen == nullptr)
        for (const auto& t : transitions_)
            if (t.from == state->name && Holds(t)) {
                chosen = &t;
                break;
            }
    if (chosen != nullptr) Take(*chosen);
    // Looked up again because Take may have moved to another state, while the local pointer still
    // refers to the old one.
    Apply(*Current());
}

void Animator::Apply(const AnimatorState& state) {
    // A state without curves writes nothing, so the object keeps the values the previous state
    // left.
    if (state.curves.empty()) return;
    float t = static_cast<float>(static_cast<double>(timeInState_) / 1e6);
    // Only the position in the clip wraps, not timeInState_: at 5 s a looping 2 s state samples 1
    // s, while one that does not loop holds its values at 2 s. The length check keeps fmod from
    // dividing by zero.
    if (state.loop && state.length > 0) t = std::fmod(t, state.length);
    else t = std::min(t, state.length);

    GameObject& obj = gameObject();
    for (const AnimationCurve& curve : state.curves) {
        const float v = curve.Evaluate(t);
        switch (curve.property) {
            case AnimatedProperty::PositionX: obj.transform.localPosition.x = v; break;
            case AnimatedProperty::PositionY: obj.transform.localPosition.y = v; break;
            case AnimatedProperty::ScaleX: obj.transform.localScale.x = v; break;
            case AnimatedProperty::ScaleY: obj.transform.localScale.y = v; break;
            case AnimatedProperty::Rotation: obj.transform.localRotation = v; break;
            case AnimatedProperty::Alpha:
                // Each of the three components that is present gets the alpha; its other colour
                // channels stay as they are.
                if (auto* image = obj.GetComponent<Image>()) image->color.a = v;
                if (auto* text = obj.GetComponent<Text>()) text->color.a = v;
                if (auto* sprite = obj.GetComponent<SpriteRenderer>()) sprite->color.a = v;
                break;
        }
    }
}

}  // namespace engine
