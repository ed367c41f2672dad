#include "platform/sdl/WindowMain.h"

#include "platform/sdl/WindowApp.h"

#include <cstdio>
#include <exception>

namespace sdl {

int RunWindow(engine::Engine& engine) {
    try {
        WindowApp app(engine, WindowApp::Options{});
        return app.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pawstreet: %s\n", error.what());
        return 1;
    }
}

}  // namespace sdl
