/*
 * Builds raw SDL events by hand and checks what the input translation makes of each: a pointer,
 * key, text, composition or window signal, or an empty result when the game should ignore the
 * event. Input translation also takes the letterbox and the window size, because positions must
 * come out in canvas units. Window signals need the event alone. No window is opened, so each test
 * depends only on the fields it fills in.
 */
#include "platform/sdl/InputEvents.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sdl {
namespace {

// The default window: 540 x 960, half the canvas.
const Letterbox kBox = Letterbox::Fit(540, 960);

// Positions are window pixels. The defaults describe a left click from an ordinary mouse, so a
// test names a device or button only when that is what should get the event dropped.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    event.button.button = button;
    return event;
}

// Only the type and the keycode are filled in, so the key expectations rest on the keycode and not
// on a scancode.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

TEST(InputEventsTest, MouseAndFingersBecomePointersOnTheCanvas) {
    // The window is half the canvas size with no bars, so the click is doubled: (270, 480) becomes
    // (540, 960).
    const auto down = TranslateInput(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), kBox, 540, 960);
    ASSERT_TRUE(down);
    const auto& pointer = std::get<PointerEvent>(*down);
    EXPECT_EQ(pointer.phase, PointerEvent::Phase::Down);
    EXPECT_FLOAT_EQ(pointer.canvas.x, 540);
    EXPECT_FLOAT_EQ(pointer.canvas.y, 960);
    EXPECT_EQ(pointer.pointer, 0);
    EXPECT_EQ(std::get<PointerEvent>(*TranslateInput(MouseButton(SDL_MOUSEBUTTONUP, 0, 0), kBox, 540, 960)).phase,
              PointerEvent::Phase::Up);

    // Mouse events SDL makes up from a touch are dropped: the finger itself counts.
    EXPECT_FALSE(TranslateInput(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), kBox, 540, 960));
    EXPECT_FALSE(TranslateInput(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), kBox, 540, 960));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    finger.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window, hence the size arguments: 0.25 of 540
    // is pixel 135, which doubles to 270 on the canvas.
    const auto touch = std::get<PointerEvent>(*TranslateInput(finger, kBox, 540, 960));
    EXPECT_FLOAT_EQ(touch.canvas.x, 270);
    EXPECT_FLOAT_EQ(touch.canvas.y, 960);
    // Pointer 0 is the mouse, so a finger must carry another number to be told apart from it.
    EXPECT_NE(touch.pointer, 0);

    // Moving the mouse only counts while the button is held (a drag).
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 100;
    EXPECT_FALSE(TranslateInput(motion, kBox, 540, 960));
    motion.motion.state = SDL_BUTTON_LMASK;
    EXPECT_EQ(std::get<PointerEvent>(*TranslateInput(motion, kBox, 540, 960)).phase, PointerEvent::Phase::Move);
}

TEST(InputEventsTest, KeysTextAndCompositionAreTranslated) {
    EXPECT_EQ(std::get<KeyCommand>(*TranslateInput(Key(SDLK_ESCAPE), kBox, 540, 960)), KeyCommand::Back);
    EXPECT_EQ(std::get<KeyCommand>(*TranslateInput(Key(SDLK_AC_BACK), kBox, 540, 960)), KeyCommand::Back);
    EXPECT_EQ(std::get<KeyCommand>(*TranslateInput(Key(SDLK_BACKSPACE), kBox, 540, 960)), KeyCommand::Backspace);
    EXPECT_EQ(std::get<KeyCommand>(*TranslateInput(Key(SDLK_RETURN), kBox, 540, 960)), KeyCommand::Enter);
    EXPECT_EQ(std::get<KeyCommand>(*TranslateInput(Key(SDLK_F11), kBox, 540, 960)), KeyCommand::ToggleFullscreen);
    // A letter key gives no command; typed characters arrive as text events instead.
    EXPECT_FALSE(TranslateInput(Key(SDLK_a), kBox, 540, 960));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "냥");
    EXPECT_EQ(std::get<TextEvent>(*TranslateInput(text, kBox, 540, 960)).text, "냥");
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "ㄴ");
    editing.edit.start = 1;
    const auto composition = std::get<CompositionEvent>(*TranslateInput(editing, kBox, 540, 960));
    EXPECT_EQ(composition.text, "ㄴ");
    // The cursor comes through as SDL gave it, not as a byte offset: this one character takes
    // three bytes in UTF-8.
    EXPECT_EQ(composition.cursor, 1);
}

TEST(InputEventsTest, WindowEventsBecomeLifecycleSignals) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_EQ(TranslateWindowSignal(event), WindowSignal::Minimised);
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    EXPECT_EQ(TranslateWindowSignal(event), WindowSignal::Restored);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(TranslateWindowSignal(event), WindowSignal::CloseRequested);
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    EXPECT_EQ(TranslateWindowSignal(event), WindowSignal::Exposed);
    event.window.event = SDL_WINDOWEVENT_HIDDEN;  // nobody sees it: the game rests as when minimised
    EXPECT_EQ(TranslateWindowSignal(event), WindowSignal::Minimised);
    event.window.event = SDL_WINDOWEVENT_SHOWN;
    EXPECT_EQ(TranslateWindowSignal(event), WindowSignal::Restored);
    event.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(TranslateWindowSignal(event));
    // The window subtype set above is still MOVED, so the quit must be recognised by the event
    // type alone.
    event.type = SDL_QUIT;
    EXPECT_EQ(TranslateWindowSignal(event), WindowSignal::CloseRequested);
}

}  // namespace
}  // namespace sdl
