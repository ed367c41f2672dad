#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// What a clip can move on its object.
enum class AnimatedProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha };

struct Keyframe {
    float time = 0;  // seconds into the clip
    float value = 0;
};

// One property over time, linear between keys, held at the ends.
struct AnimationCurve {
    AnimatedProperty property = AnimatedProperty::Alpha;
    std::vector<Keyframe> keys;
    float Evaluate(float time) const;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds; normalised time is time in the state / length
    bool loop = false;
    std::vector<AnimationCurve> curves;  // may be empty: a state that only takes time
    float speed = 1;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;
    int threshold = 0;
};

// A change of state. An empty `from` means any state (never to the state it is in already).
// With exitTime set, the transition also waits until the state's normalised time reaches it.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
};

// A small state machine of timed states, as the scene builder sets it up. It runs headless: the
// game waits on normalised times and on the values the clips write. Each frame (while active)
// the time in the current state advances by the frame step × speed × the state's speed, the
// first transition that applies is taken (any-state transitions first, then those of the current
// state, in the order added; the triggers it used are consumed), and the current state's curves
// write position, scale, rotation and the alpha of the object's Image, Text and SpriteRenderer.
// Parameters are made on first use. Re-activated, the animator starts over: first state, time 0,
// parameters cleared.
class Animator : public Component {
public:
    Animator() { SetTicks(true); }

    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Jumps to a state (normalised time `at`).
    void Play(const std::string& state, float at = 0);
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Time in the current state over its length: reaches 1 at the end, goes on past it.
    float normalizedTime() const;

    float speed = 1;

private:
    void OnBecameActive() override;
    void Tick(std::int64_t deltaMicros) override;
    const AnimatorState* Current() const;
    const AnimatorState* Find(std::string_view name) const;
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void Apply(const AnimatorState& state);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, int, std::less<>> values_;  // bools and triggers as 0/1, integers as is
    int current_ = -1;
    std::int64_t timeInState_ = 0;  // microseconds, so state ends land on exact frames
};

}  // namespace engine
