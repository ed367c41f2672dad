/*
 * Turns raw SDL events into the game's own vocabulary through two stateless translators: one
 * yields input for the game, the other signals about the window or the app's life cycle. Both
 * return nullopt for events that mean nothing to them. Mouse and finger positions end up in the
 * same canvas space by way of the letterbox, so later code need not know which device was used.
 */
#include "platform/sdl/InputEvents.h"

namespace sdl {

namespace {

SDL_FPoint MouseAt(const Letterbox& window, float x, float y) { return window.ToCanvas({x, y}); }

// Finger ids are offset so they never collide with the mouse's pointer 0.
std::int64_t FingerPointer(SDL_FingerID finger) { return static_cast<std::int64_t>(finger) + 1; }

}  // namespace

std::optional<InputEvent> TranslateInput(const SDL_Event& event, const Letterbox& window, int windowWidth,
                                         int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends made-up mouse events for touches, marked SDL_TOUCH_MOUSEID. The
            // finger cases below already report those touches, so passing these on would press
            // everything twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                                MouseAt(window, static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0};
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering produces no Move.
            if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) return std::nullopt;
            return PointerEvent{PointerEvent::Phase::Move,
                                MouseAt(window, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const auto phase = event.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                               : event.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                            : PointerEvent::Phase::Move;
            // Finger positions are fractions of the window: x 0.5 in a window 800 wide becomes 400
            // before the letterbox mapping.
            return PointerEvent{phase, window.ToCanvas({event.tfinger.x * windowWidth, event.tfinger.y * windowHeight}),
                                FingerPointer(event.tfinger.fingerId)};
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            int x = 0, y = 0;
            // The target point is taken from SDL's current mouse state, not from the wheel event.
            SDL_GetMouseState(&x, &y);
            float lines = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign; undoing that keeps positive as up, so a
            // flipped -1 becomes 1.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
            return WheelEvent{MouseAt(window, static_cast<float>(x), static_cast<float>(y)), lines};
        }
        case SDL_TEXTINPUT:
            return TextEvent{event.text.text};
        case SDL_TEXTEDITING:
            return CompositionEvent{event.edit.text, event.edit.start};
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                // Android's Back button arrives as this key and acts like Escape.
                case SDLK_AC_BACK: return KeyCommand::Back;
                case SDLK_BACKSPACE: return KeyCommand::Backspace;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: return KeyCommand::Enter;
                case SDLK_F11: return KeyCommand::ToggleFullscreen;
                default: return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

std::optional<WindowSignal> TranslateWindowSignal(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return WindowSignal::CloseRequested;
    if (event.type == SDL_APP_WILLENTERBACKGROUND) return WindowSignal::Minimised;
    if (event.type == SDL_APP_DIDENTERFOREGROUND) return WindowSignal::Restored;
    // Only window events fill `event.window`; reading that union member for another type would
    // give meaningless values.
    if (event.type != SDL_WINDOWEVENT) return std::nullopt;
    switch (event.window.event) {
        // A hidden window is as good as minimised: nobody sees it, so the game rests.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return WindowSignal::Minimised;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return WindowSignal::Restored;
        case SDL_WINDOWEVENT_CLOSE: return WindowSignal::CloseRequested;
        case SDL_WINDOWEVENT_EXPOSED: return WindowSignal::Exposed;
        default: return std::nullopt;
    }
}

}  // namespace sdl
