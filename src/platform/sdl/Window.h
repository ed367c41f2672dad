#pragma once
#include "platform/sdl/InputEvents.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlHandles.h"

#include <string>
#include <vector>

namespace sdl {

// The desktop window: portrait, resizable, the canvas letterboxed in it with black bars.
class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Pawstreet";
        bool hidden = false;
        // Where it opens (a kept place that shows on no display now is centred instead).
        int x = SDL_WINDOWPOS_CENTERED;
        int y = SDL_WINDOWPOS_CENTERED;
        bool fullscreen = false;
    };

    // Throws std::runtime_error with advice when no display can be opened.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

    // The canvas on the renderer's output (pixels) and on the window (event coordinates); they
    // differ on high-density displays.
    Letterbox OutputBox() const;
    Letterbox WindowBox() const;

    // Takes every pending SDL event, translated.
    void Poll(std::vector<InputEvent>& input, std::vector<WindowSignal>& signals);

    // Full screen on the window's display, or back to the window it was (F11).
    void ToggleFullscreen();

    // Clears the whole output to black (the bars), ready for the canvas to be drawn.
    void BeginFrame();
    void Present();
    // Shows only these areas of a kept picture (output pixels); the rest is on screen already.
    void PresentAreas(const std::vector<SDL_Rect>& areas);
    // Whether the output keeps the last presented picture (SDL's software renderer draws into the
    // window's own pixels), so that a frame may redraw only what changed.
    bool keepsPicture() const { return keepsPicture_; }

    // Input methods compose only while a text field has the focus; `canvasArea` is the field,
    // where the candidate window should appear.
    void StartTextInput(const SDL_FRect& canvasArea);
    void StopTextInput();

private:
    WindowPtr window_;
    RendererPtr renderer_;
    bool keepsPicture_ = false;
};

}  // namespace sdl
