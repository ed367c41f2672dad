/*
 * Carries the window's place, size and full-screen state from one run to the next through the
 * local settings. Save writes them and Load reads them back, refusing a size outside the limits.
 * Load does not look at the position, which ShowsOnADisplay can test against the displays
 * connected now.
 */
#include "platform/sdl/WindowPlacement.h"

#include "platform/engine/LocalSettings.h"

#include <string>

namespace sdl {

namespace {

constexpr int kMinWidth = 180, kMinHeight = 320, kMaxSide = 16384;

// The fallback of -1 lies below both minimum sides, so a missing size makes Load refuse the
// placement.
int Whole(const char* key) { return static_cast<int>(engine::LocalSettings::GetFloat(key, -1)); }

}  // namespace

bool ShowsOnADisplay(int x, int y, int width, int height) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Rect window{x, y, width, height};
        SDL_Rect overlap;
        // On a 1920x1080 display at (0, 0), a 400 wide window at x = 1900 overlaps by 20 pixels
        // and fails; at x = 1800 it overlaps by 120 and passes.
        if (SDL_IntersectRect(&window, &bounds, &overlap) == SDL_TRUE && overlap.w >= 64 && overlap.h >= 64) return true;
    }
    return false;
}

std::optional<WindowPlacement> WindowPlacement::Load() {
    if (!engine::LocalSettings::HasKey("WindowWidth")) return std::nullopt;
    WindowPlacement kept{Whole("WindowX"), Whole("WindowY"), Whole("WindowWidth"), Whole("WindowHeight"),
                         engine::LocalSettings::GetString("Fullscreen") == "True"};
    if (kept.width < kMinWidth || kept.height < kMinHeight || kept.width > kMaxSide || kept.height > kMaxSide)
        return std::nullopt;
    return kept;
}

void WindowPlacement::Save(SDL_Window* window) {
    if (window == nullptr) return;
    // This flag value contains the bit of SDL's plain full-screen flag, so the test holds for
    // either kind.
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    engine::LocalSettings::SetString("Fullscreen", fullscreen ? "True" : "False");
    // Full screen has the display's size: the windowed size and place are the ones to keep.
    if (fullscreen) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    engine::LocalSettings::SetFloat("WindowX", static_cast<float>(x));
    engine::LocalSettings::SetFloat("WindowY", static_cast<float>(y));
    engine::LocalSettings::SetFloat("WindowWidth", static_cast<float>(width));
    engine::LocalSettings::SetFloat("WindowHeight", static_cast<float>(height));
}

// A missing or unknown setting gives 60.
int ChosenFrameRate() { return engine::LocalSettings::GetString("FrameRate") == "30" ? 30 : 60; }

}  // namespace sdl
