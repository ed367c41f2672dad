#include "platform/sdl/WindowMain.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/Screenshots.h"
#include "platform/sdl/ShowcaseScene.h"
#include "platform/sdl/WindowApp.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace sdl {

std::optional<std::string> ParseWindowCommand(const std::vector<std::string>& args, WindowCommand& command) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--screenshot" && hasValue) {
            command.screenshotFile = args[++i];
        } else if (arg == "--after" && hasValue) {
            try {
                command.afterSeconds = std::stod(args[++i]);
            } catch (const std::exception&) {
                return "--after needs a number of seconds, not '" + args[i] + "'";
            }
            if (command.afterSeconds < 0) return "--after needs a number of seconds not below 0";
        } else if (arg == "--script" && hasValue) {
            command.scriptFile = args[++i];
        } else {
            return "unknown or incomplete option '" + arg + "'";
        }
    }
    if (!command.screenshotFile && command.afterSeconds > 0) return "--after goes with --screenshot FILE";
    if (command.scriptFile) return "--script with a window or a screenshot needs the game's driver, which is not built yet";
    return std::nullopt;
}

namespace {

constexpr engine::Micros kScreenshotStep = 16'667;

int Screenshot(const WindowCommand& command) {
    engine::Engine engine;
    engine.RegisterScene(0, "Showcase", BuildShowcaseScene);
    engine.LoadSceneNow(0);
    engine::Application::SetScreenSize(kCanvasWidth, kCanvasHeight);
    // Simulated time at a fixed step, so the picture is the same on every machine.
    const auto frames = static_cast<long long>(command.afterSeconds * 1e6 / kScreenshotStep);
    for (long long i = 0; i < frames && !engine.hasQuit(); ++i) engine.RunFrame(kScreenshotStep);
    if (engine.scene() == nullptr) throw std::runtime_error("the game quit before the screenshot");
    Screenshots screenshots;
    screenshots.Save(*engine.scene(), *command.screenshotFile);
    std::printf("{\"screenshot\":\"%s\"}\n", command.screenshotFile->c_str());
    return 0;
}

int Play() {
    engine::Engine engine;
    engine.RegisterScene(0, "Showcase", BuildShowcaseScene);
    engine.LoadSceneNow(0);
    WindowApp app(engine, WindowApp::Options{});
    return app.Run();
}

}  // namespace

int RunWindowCommand(const WindowCommand& command) {
    try {
        return command.screenshotFile ? Screenshot(command) : Play();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pawstreet: %s\n", error.what());
        return 1;
    }
}

}  // namespace sdl
