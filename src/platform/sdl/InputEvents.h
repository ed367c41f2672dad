#pragma once
#include "platform/sdl/Letterbox.h"

#include <SDL_events.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace sdl {

// A mouse button or a finger, in canvas coordinates. The mouse is pointer 0; fingers have ids
// of their own, so a touch and the mouse events SDL makes up from it are not counted twice.
struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    SDL_FPoint canvas{};
    std::int64_t pointer = 0;
};

// A wheel turn over a canvas point; positive `lines` scrolls the content up (towards its top).
struct WheelEvent {
    SDL_FPoint canvas{};
    float lines = 0;
};

// Text committed by the keyboard or an input method (a finished Hangul syllable, a pasted word).
struct TextEvent {
    std::string text;
};

// Text an input method is still composing (a Hangul syllable being built), shown but not yet
// part of the field; an empty text ends the composition.
struct CompositionEvent {
    std::string text;
    int cursor = 0;
};

// ToggleFullscreen (F11) is the window's own; the others go to the game.
enum class KeyCommand { Back, Backspace, Enter, ToggleFullscreen };

using InputEvent = std::variant<PointerEvent, WheelEvent, TextEvent, CompositionEvent, KeyCommand>;

// What the window itself asks of the game.
// Exposed: the window's picture was lost (uncovered, re-created) and must be drawn whole.
enum class WindowSignal { Minimised, Restored, CloseRequested, Exposed };

// Maps one SDL event to the game's input: window coordinates through the window's letterbox;
// fingers arrive normalised to the window and are scaled to it first.
std::optional<InputEvent> TranslateInput(const SDL_Event& event, const Letterbox& window, int windowWidth,
                                         int windowHeight);
std::optional<WindowSignal> TranslateWindowSignal(const SDL_Event& event);

}  // namespace sdl
