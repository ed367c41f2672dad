#pragma once
#include "platform/engine/Engine.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/SceneAudio.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TapRouter.h"
#include "platform/sdl/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace sdl {

// The game in a window: each pass takes the window's events, runs one engine frame (the
// frame-start hooks, the scene), plays what the scene asked to hear and draws it.
//  - Minimising pauses the game (the engine's pause path) and stops running frames until the
//    window comes back, which resumes it; the time away is not one long frame.
//  - Closing the window runs the quit path (the exit save) and ends the loop.
//  - The game's own Application::Quit ends the loop the same way.
class WindowApp {
public:
    struct Options {
        Window::Options window;
        engine::Micros fixedStep = 0;  // 0: real time between frames (capped at 0.25 s)
        // What covers the whole screen now, as text on black (a video playing); empty: nothing.
        std::function<std::string()> cover;
    };

    WindowApp(engine::Engine& engine, const Options& options);
    ~WindowApp();

    // One pass, without waiting; false once the game has quit.
    bool Frame();
    // Sleeps what is left of the current frame's share of a second at the game's frame rate
    // (60 when it asks for none); nothing with a fixed step or while minimised.
    void WaitForNextFrame();
    // Frames at that rate until the game quits; the exit status for main.
    int Run();

    Window& window() { return window_; }
    SceneRenderer& renderer() { return *renderer_; }
    TapRouter& taps() { return taps_; }
    AudioMixer& mixer() { return mixer_; }
    bool minimised() const { return minimised_; }

private:
    void Handle(const InputEvent& event);
    engine::Micros NextStep();

    engine::Engine& engine_;
    Options options_;
    Window window_;
    FontManager fonts_;
    std::unique_ptr<SceneRenderer> renderer_;
    AudioMixer mixer_;
    SceneAudio audio_;
    TapRouter taps_;
    bool minimised_ = false;
    bool drawWhole_ = true;  // the next frame is drawn whole (first, exposed, restored)
    bool textInputOn_ = false;
    Uint64 lastCounter_ = 0;
};

}  // namespace sdl
