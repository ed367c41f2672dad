/*
 * Opens the game window at its kept placement, if one loads, and runs it, turning a standard
 * exception into a line on stderr and exit status 1.
 */
#include "platform/sdl/WindowMain.h"

#include "platform/sdl/WindowApp.h"
#include "platform/sdl/WindowPlacement.h"

#include <SDL.h>

#include <cstdio>
#include <exception>

namespace sdl {

int RunWindow(engine::Engine& engine, std::function<std::string()> cover) {
    try {
        WindowApp::Options options;
        options.cover = std::move(cover);
        // With nothing usable kept, the window options stay at their own defaults; otherwise the
        // five values are taken over together.
        if (const auto kept = WindowPlacement::Load()) {
            options.window.x = kept->x;
            options.window.y = kept->y;
            options.window.width = kept->width;
            options.window.height = kept->height;
            options.window.fullscreen = kept->fullscreen;
        }
        WindowApp app(engine, options);
        return app.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pawstreet: %s\n", error.what());
        return 1;
    }
}

bool CopyToClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace sdl
