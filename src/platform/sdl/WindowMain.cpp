#include "platform/sdl/WindowMain.h"

#include "platform/sdl/WindowApp.h"
#include "platform/sdl/WindowPlacement.h"

#include <cstdio>
#include <exception>

namespace sdl {

int RunWindow(engine::Engine& engine) {
    try {
        WindowApp::Options options;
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

}  // namespace sdl
