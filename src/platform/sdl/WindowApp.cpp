/*
 * Drives the game in its window, one pass at a time. A pass handles window signals first, then
 * routes input to the tap router, runs the engine for the elapsed time, and updates text input,
 * sound and picture from the resulting scene. A signal can end the pass early, so a minimised or
 * closing window runs no engine frame. The time stamp taken as the engine frame starts serves
 * twice: it measures the next step and tells the wait between passes how much time is left.
 */
#include "platform/sdl/WindowApp.h"

#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectLayout.h"
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <variant>

namespace sdl {

// Members are built in the order the header declares them: the renderer needs the window and the
// fonts, and the scene audio needs the mixer. Keep that order when adding one.
WindowApp::WindowApp(engine::Engine& engine, const Options& options)
    : engine_(engine),
      options_(options),
      window_(options.window),
      renderer_(std::make_unique<SceneRenderer>(window_.renderer(), fonts_)),
      audio_(mixer_) {
    // The game measures the screen in canvas pixels: the window maps them.
    engine::Application::SetScreenSize(kCanvasWidth, kCanvasHeight);
    engine::Application::SetLaunchesUrls(true);
    // A desktop has a keyboard of its own: nothing is laid over the screen while the player types.
    engine::Device::SetOnScreenKeyboard(SDL_HasScreenKeyboardSupport() == SDL_TRUE);
}

WindowApp::~WindowApp() {
    // These settings are static and outlive the window, so they are set to fixed values here, not
    // to whatever they were before.
    engine::Application::SetLaunchesUrls(false);
    engine::Device::SetOnScreenKeyboard(true);
}

engine::Micros WindowApp::NextStep() {
    if (options_.fixedStep > 0) return options_.fixedStep;
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 last = std::exchange(lastCounter_, now);
    // Zero means there is no earlier frame to measure from, at the start or after a restore; a
    // sixtieth of a second stands in.
    if (last == 0) return 16'667;
    const double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    // A stall of 2 s counts as 0.25 s, or 250,000 microseconds, so the game never jumps far ahead
    // in one step.
    return static_cast<engine::Micros>(std::clamp(seconds, 0.001, 0.25) * 1e6);
}

void WindowApp::Handle(const InputEvent& event) {
    // Events measure y down from the top of the canvas, the game up from the bottom.
    const auto toCanvas = [&](SDL_FPoint p) { return engine::Vector2{p.x, kCanvasHeight - p.y}; };
    const std::vector<TapTarget>& targets = renderer_->targets();
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) taps_.Pointer(pointer->phase, toCanvas(pointer->canvas), targets);
    else if (const auto* wheel = std::get_if<WheelEvent>(&event)) taps_.Wheel(toCanvas(wheel->canvas), wheel->lines, targets);
    else if (const auto* text = std::get_if<TextEvent>(&event)) taps_.Text(text->text);
    else if (const auto* composition = std::get_if<CompositionEvent>(&event)) taps_.Composition(composition->text);
    else if (const auto* key = std::get_if<KeyCommand>(&event)) {
        if (*key == KeyCommand::ToggleFullscreen) {
            window_.ToggleFullscreen();
            drawWhole_ = true;
        } else {
            taps_.Key(*key);
        }
    }
}

bool WindowApp::Frame() {
    if (engine_.hasQuit()) return false;
    std::vector<InputEvent> input;
    std::vector<WindowSignal> signals;
    if (minimised_) {
        // With a null event SDL leaves what arrived in the queue, so the Poll below still sees it.
        SDL_WaitEventTimeout(nullptr, 100);  // asleep until the window comes back
    }
    window_.Poll(input, signals);
    for (WindowSignal signal : signals) {
        switch (signal) {
            case WindowSignal::Minimised:
                // A repeated signal is ignored, which keeps each pause matched by one resume.
                if (minimised_) break;
                minimised_ = true;
                engine_.Pause(true);
                mixer_.SetPaused(true);
                break;
            case WindowSignal::Restored:
                if (!minimised_) break;
                minimised_ = false;
                drawWhole_ = true;
                // Makes NextStep start afresh, so the time spent minimised is not counted.
                lastCounter_ = 0;
                engine_.Pause(false);
                mixer_.SetPaused(false);
                break;
            case WindowSignal::CloseRequested:
                engine_.Quit();
                return false;
            case WindowSignal::Exposed:
                drawWhole_ = true;
                break;
        }
    }
    // Input polled in this pass is dropped, not kept for the restore.
    if (minimised_) return true;

    for (const InputEvent& event : input) Handle(event);
    engine_.RunFrame(NextStep());
    if (engine_.hasQuit() || engine_.scene() == nullptr) return !engine_.hasQuit();

    engine::Scene& scene = *engine_.scene();
    taps_.ForgetMissing(scene);
    if (engine::InputField* field = taps_.focusedField()) {
        const engine::Rect r = engine::CanvasRect(field->gameObject());
        // The rectangle's y is its bottom edge counted upwards, so its height is taken off too to
        // reach the top edge. Doing this every frame lets the area follow a field that moves.
        window_.StartTextInput({r.x, kCanvasHeight - r.y - r.height, r.width, r.height});
        textInputOn_ = true;
    } else if (textInputOn_) {
        window_.StopTextInput();
        textInputOn_ = false;
    }
    audio_.Update(scene);
    renderer_->SetCover(options_.cover ? options_.cover() : std::string());
    // On a kept picture only what changed is drawn and sent to the screen, and an unchanged
    // frame is not presented.
    if (window_.keepsPicture() && !drawWhole_) {
        if (const std::vector<SDL_Rect> drawn = renderer_->DrawChanges(scene, window_.OutputBox(), taps_.focus()); !drawn.empty())
            window_.PresentAreas(drawn);
    } else {
        window_.BeginFrame();
        renderer_->Draw(scene, window_.OutputBox(), taps_.focus());
        window_.Present();
        drawWhole_ = false;
    }
    return true;
}

void WindowApp::WaitForNextFrame() {
    // Without vsync (a virtual display) the loop would spin: hold the game's frame rate, 60
    // when it asks for none, or the lower rate the player chose to save battery.
    if (options_.fixedStep != 0 || minimised_ || lastCounter_ == 0) return;
    // If the game asks for no rate and the chosen one is 30, the budget is 33.3 ms; a frame that
    // took 10 ms then sleeps 23 ms.
    const int asked = engine::Application::targetFrameRate();
    const double budget = 1.0 / std::min(asked > 0 ? asked : 60, ChosenFrameRate());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
}

int WindowApp::Run() {
    while (Frame()) WaitForNextFrame();
    // Needs the window still open, so it runs here, before the destructor closes it.
    WindowPlacement::Save(window_.window());
    return 0;
}

}  // namespace sdl
