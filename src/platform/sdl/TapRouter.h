#pragma once
#include "platform/engine/Scene.h"
#include "platform/sdl/InputEvents.h"
#include "platform/sdl/SceneRenderer.h"

#include <string>

namespace engine {
class InputField;
class ScrollRect;
class Slider;
}  // namespace engine

namespace sdl {

// Turns pointers, wheel turns, keys and text into what the scene's controls do. A tap goes to
// the topmost tap target under it (the last drawn) and from there to the nearest button,
// toggle or input field above it, provided the release lands on that control too. A press that
// moves further than a small threshold inside a scroll view scrolls it instead; a press on a
// slider sets and drags its value. A tapped input field takes the keyboard until Enter, Back or
// a tap elsewhere.
class TapRouter {
public:
    static constexpr float kDragThreshold = 20;  // canvas pixels
    static constexpr float kWheelStep = 120;     // canvas pixels per wheel line

    // `targets` are those of the latest drawing; points are canvas space (y up).
    // The control a press at `at` goes to: the nearest button, toggle or input field above the
    // topmost target there; nullptr when none.
    static engine::GameObject* ControlAt(engine::Vector2 at, const std::vector<TapTarget>& targets);

    void Pointer(PointerEvent::Phase phase, engine::Vector2 at, const std::vector<TapTarget>& targets);
    void Wheel(engine::Vector2 at, float lines, const std::vector<TapTarget>& targets);
    void Key(KeyCommand key);
    void Text(const std::string& text);
    void Composition(const std::string& text);

    // The field with the keyboard, nullptr if none.
    engine::InputField* focusedField() const { return focused_; }
    // Checks what a press or the keyboard holds against the scene after each frame: a control
    // that went away (destroyed, or a new scene) is let go, a hidden field gives the keyboard up.
    void ForgetMissing(engine::Scene& scene);
    TextFocus focus() const;
    void EndEdit();

private:
    void Focus(engine::InputField* field);
    void SlideTo(engine::Slider& slider, engine::Vector2 at);

    engine::GameObject* pressed_ = nullptr;   // the control a press started on
    engine::ScrollRect* scroll_ = nullptr;    // the scroll view it may drag
    engine::Slider* slider_ = nullptr;        // the slider it drags
    engine::Vector2 downAt_{};
    engine::Vector2 lastAt_{};
    bool dragging_ = false;
    bool down_ = false;
    engine::InputField* focused_ = nullptr;
    std::string composition_;
};

}  // namespace sdl
