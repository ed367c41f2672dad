/*
 * Turns pointer, wheel, key and text events into calls on the scene's controls. A press looks up
 * its control, slider and scroll view once, on the way down; moves then drive the slider or the
 * scroll view, and the release decides whether it was a tap. At most one input field holds the
 * keyboard, and key and text events go to it while it does. Raw pointers are held between events,
 * so ForgetMissing has to run after objects may have left the scene and before the next event.
 */
#include "platform/sdl/TapRouter.h"

#include "platform/engine/Button.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Toggle.h"

#include <algorithm>
#include <cmath>

namespace sdl {

using engine::GameObject;
using engine::Vector2;

namespace {

// Targets come in drawing order, so the search runs backwards. A point outside a target's clip
// misses it, and a target without a control still hides those behind it.
GameObject* Topmost(Vector2 at, const std::vector<TapTarget>& targets) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.Contains(at) && it->clip.Contains(at)) return it->object;
    return nullptr;
}

// Only the component's presence counts: a field that is not interactable still takes the press,
// and Focus turns it away.
bool IsClickable(const GameObject& object) {
    return object.GetComponent<engine::Button>() != nullptr || object.GetComponent<engine::Toggle>() != nullptr ||
           object.GetComponent<engine::InputField>() != nullptr;
}

template <class T>
T* Above(GameObject* object) {
    for (GameObject* at = object; at != nullptr; at = at->parent())
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

GameObject* ClickableAbove(GameObject* object) {
    for (GameObject* at = object; at != nullptr; at = at->parent())
        if (IsClickable(*at)) return at;
    return nullptr;
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so no half character
// remains: one Latin letter followed by a three-byte Korean syllable shrinks from four bytes to
// one.
void RemoveLastCharacter(std::string& text) {
    if (text.empty()) return;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

}  // namespace

GameObject* TapRouter::ControlAt(Vector2 at, const std::vector<TapTarget>& targets) {
    return ClickableAbove(Topmost(at, targets));
}

void TapRouter::Pointer(PointerEvent::Phase phase, Vector2 at, const std::vector<TapTarget>& targets) {
    switch (phase) {
        case PointerEvent::Phase::Down: {
            engine::Input::SetTouchPosition(at);
            GameObject* hit = Topmost(at, targets);
            pressed_ = ClickableAbove(hit);
            scroll_ = Above<engine::ScrollRect>(hit);
            // A clickable control at or above the hit wins over a slider, so one press never works
            // both.
            slider_ = pressed_ == nullptr ? Above<engine::Slider>(hit) : nullptr;
            if (slider_ != nullptr && !slider_->interactable) slider_ = nullptr;
            downAt_ = lastAt_ = at;
            dragging_ = false;
            down_ = true;
            if (slider_ != nullptr) SlideTo(*slider_, at);
            break;
        }
        case PointerEvent::Phase::Move:
            if (!down_) break;
            engine::Input::SetTouchPosition(at);
            if (slider_ != nullptr) {
                SlideTo(*slider_, at);
            } else if (scroll_ != nullptr) {
                // Movement up to the threshold is swallowed, and scrolling starts from the last
                // point, not from the press: after moves to 15 and then 25, the first scroll is
                // 10. The flag stays set for the rest of the press, so coming back to the start is
                // no tap.
                if (!dragging_ && Distance(at, downAt_) > kDragThreshold) dragging_ = true;
                if (dragging_) scroll_->ScrollBy(at - lastAt_);
            }
            lastAt_ = at;
            break;
        case PointerEvent::Phase::Up: {
            if (!down_) break;
            down_ = false;
            // The press is cleared before the handlers run, so they find none in progress.
            GameObject* pressed = std::exchange(pressed_, nullptr);
            slider_ = nullptr;
            scroll_ = nullptr;
            // A press elsewhere ends the edit once it is released and the control it was on has
            // done its part: a field that moved things about for its keyboard puts them back only
            // after the click aimed at them (the send button beside it) has landed.
            const bool leavesField = focused_ != nullptr && pressed != &focused_->gameObject();
            if (!dragging_ && pressed != nullptr && ControlAt(at, targets) == pressed) {
                engine::ScrollIntoView(*pressed);  // a cell tapped at the edge of its list comes wholly into view
                if (auto* button = pressed->GetComponent<engine::Button>()) button->Click();
                else if (auto* toggle = pressed->GetComponent<engine::Toggle>()) toggle->Click();
                else if (auto* field = pressed->GetComponent<engine::InputField>(); field != nullptr && field != focused_) {
                    // The old field hears that its edit ended before the new one is selected; the
                    // break then keeps the EndEdit below from ending the new edit.
                    if (leavesField) EndEdit();
                    Focus(field);
                    break;
                }
            }
            if (leavesField) EndEdit();
            break;
        }
    }
}

void TapRouter::Wheel(Vector2 at, float lines, const std::vector<TapTarget>& targets) {
    if (engine::ScrollRect* scroll = Above<engine::ScrollRect>(Topmost(at, targets)))
        scroll->ScrollBy({0, -lines * kWheelStep});
}

void TapRouter::SlideTo(engine::Slider& slider, Vector2 at) {
    const engine::Rect rect = engine::CanvasRect(slider.gameObject());
    if (rect.width <= 0) return;
    // Points beyond the ends hold the end value. On a slider from x = 100 to 300 with a range of 0
    // to 8, x = 150 gives 0.25 and so the value 2.
    const float fraction = std::clamp((at.x - rect.x) / rect.width, 0.f, 1.f);
    slider.SetValue(slider.minValue() + fraction * (slider.maxValue() - slider.minValue()));
}

void TapRouter::Focus(engine::InputField* field) {
    if (!field->interactable) return;
    focused_ = field;
    composition_.clear();
    field->onSelect.Invoke(field->text());
}

void TapRouter::EndEdit() {
    // Focus is cleared before the events fire, so a handler that calls EndEdit again finds nothing
    // to end.
    engine::InputField* field = std::exchange(focused_, nullptr);
    composition_.clear();
    if (field == nullptr) return;
    field->onEndEdit.Invoke(field->text());
    field->onDeselect.Invoke(field->text());
}

namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const void* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Compares the addresses of the controls' owners, so the object asked about may already be gone.
bool IsControlOf(engine::Scene& scene, const GameObject* object) {
    for (auto* button : scene.FindObjectsOfType<engine::Button>(true))
        if (&button->gameObject() == object) return true;
    for (auto* toggle : scene.FindObjectsOfType<engine::Toggle>(true))
        if (&toggle->gameObject() == object) return true;
    for (auto* field : scene.FindObjectsOfType<engine::InputField>(true))
        if (&field->gameObject() == object) return true;
    return false;
}

}  // namespace

void TapRouter::ForgetMissing(engine::Scene& scene) {
    // Only addresses are compared: what went away is never touched.
    if (pressed_ != nullptr && !IsControlOf(scene, pressed_)) pressed_ = nullptr;
    if (scroll_ != nullptr && !Contains(scene.FindObjectsOfType<engine::ScrollRect>(true), scroll_)) scroll_ = nullptr;
    if (slider_ != nullptr && !Contains(scene.FindObjectsOfType<engine::Slider>(true), slider_)) slider_ = nullptr;
    if (focused_ == nullptr) return;
    if (!Contains(scene.FindObjectsOfType<engine::InputField>(true), focused_)) {
        focused_ = nullptr;  // gone with its object: there is nobody to tell
        composition_.clear();
    } else if (!focused_->isActiveAndEnabled()) {
        // A hidden field still exists, so unlike a destroyed one it is told that its edit ended.
        EndEdit();
    }
}

TextFocus TapRouter::focus() const {
    return {focused_ != nullptr ? &focused_->gameObject() : nullptr, composition_};
}

void TapRouter::Key(KeyCommand key) {
    switch (key) {
        case KeyCommand::Back:
            // The first Back only ends the edit; the next one is passed on as a back press.
            if (focused_ != nullptr) EndEdit();
            else engine::Input::PressBack();
            break;
        case KeyCommand::Enter:
            if (focused_ != nullptr) focused_->onSubmit.Invoke(focused_->text());
            EndEdit();
            break;
        case KeyCommand::Backspace:
            // While a composition is open, the committed text stays as it is.
            if (focused_ != nullptr && composition_.empty()) {
                std::string text = focused_->text();
                RemoveLastCharacter(text);
                focused_->SetText(std::move(text));
            }
            break;
        case KeyCommand::ToggleFullscreen:
            break;  // the window's own key: WindowApp keeps it
    }
}

// Committed text replaces the composition and is appended at the end of the field; with no field
// focused it is dropped.
void TapRouter::Text(const std::string& text) {
    composition_.clear();
    if (focused_ != nullptr) focused_->SetText(focused_->text() + text);
}

void TapRouter::Composition(const std::string& text) {
    if (focused_ != nullptr) composition_ = text;
}

}  // namespace sdl
