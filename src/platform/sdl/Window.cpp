#include "platform/sdl/Window.h"

#include "platform/sdl/SpriteArt.h"
#include "platform/sdl/WindowPlacement.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace sdl {

namespace {
constexpr const char* kNoDisplay =
    "Is there a display? Set DISPLAY, or start a virtual one (Xvfb :1 & then DISPLAY=:1), "
    "or play without a window: pawstreet --headless --script FILE";
// Whether an OpenGL renderer runs on Mesa's processor emulation rather than a GPU.
bool OnEmulatedGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) return false;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    for (std::string_view emulated : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(emulated) != std::string_view::npos) return true;
    return false;
}

}  // namespace

Window::Window(const Options& options) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + "). " + kNoDisplay);
    // Without a display SDL falls back to a driver that draws nowhere; unless that was asked
    // for (tests do), the player would face a game running unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(kNoDisplay);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool placed = !SDL_WINDOWPOS_ISCENTERED(options.x) && !SDL_WINDOWPOS_ISUNDEFINED(options.x) &&
                        ShowsOnADisplay(options.x, options.y, options.width, options.height);
    window_.reset(SDL_CreateWindow(options.title.c_str(), placed ? options.x : SDL_WINDOWPOS_CENTERED,
                                   placed ? options.y : SDL_WINDOWPOS_CENTERED, options.width, options.height, flags));
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    // The title bar and the task bar show the lead singer.
    if (Picture icon = DrawSprite("cat", 0); icon.surface) SDL_SetWindowIcon(window_.get(), icon.surface.get());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // OpenGL emulated on the processor (a virtual display, a machine without a GPU driver) costs
    // several times what SDL's own software renderer does, which keeps its scaled pictures.
    if (renderer_ && OnEmulatedGl(renderer_.get())) renderer_.reset();
    if (!renderer_) {
        // Straight into the window's pixels: a texture in between would be emulated GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    // Without a GPU, smooth scaling costs most of a core; the software renderer scales plainly.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        keepsPicture_ = true;
    }
    // Desktop SDL starts with text input on; the game turns it on per focused field.
    SDL_StopTextInput();
}

Window::~Window() {
    renderer_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox Window::OutputBox() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return Letterbox::Fit(width, height);
}

Letterbox Window::WindowBox() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return Letterbox::Fit(width, height);
}

void Window::Poll(std::vector<InputEvent>& input, std::vector<WindowSignal>& signals) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    const Letterbox box = Letterbox::Fit(width, height);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (auto signal = TranslateWindowSignal(event)) signals.push_back(*signal);
        else if (auto translated = TranslateInput(event, box, width, height)) input.push_back(std::move(*translated));
    }
}

void Window::BeginFrame() {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
}

void Window::ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Present() { SDL_RenderPresent(renderer_.get()); }

void Window::PresentAreas(const std::vector<SDL_Rect>& areas) {
    // The software renderer draws into the window's own surface: once its queued calls are run,
    // only the areas drawn need copying to the screen.
    SDL_RenderFlush(renderer_.get());
    if (SDL_UpdateWindowSurfaceRects(window_.get(), areas.data(), static_cast<int>(areas.size())) != 0) Present();
}

void Window::StartTextInput(const SDL_FRect& canvasArea) {
    const Letterbox box = WindowBox();
    const SDL_FPoint topLeft = box.ToOutput({canvasArea.x, canvasArea.y});
    SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(canvasArea.w * box.scale),
                  static_cast<int>(canvasArea.h * box.scale)};
    SDL_SetTextInputRect(&area);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Window::StopTextInput() {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

}  // namespace sdl
