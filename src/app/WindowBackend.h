#pragma once
// What only the window and pictures need — SDL and the hundred libraries it brings — lives in a
// module of its own (pawstreet-window.so), loaded the first time the game opens a window or
// draws a picture. A headless run, a save-file command or a backup command starts without
// loading any of it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

class PictureTaker {
public:
    virtual ~PictureTaker() = default;
    // A PNG of the scene as it is, drawn off screen; throws std::runtime_error on failure.
    virtual void Save(engine::Scene& scene, const std::string& file, bool outline) = 0;
};

class PointerTester {
public:
    virtual ~PointerTester() = default;
    // The control a pointer pressing at `at` (canvas pixels) would reach, as the window's mouse
    // finds it on the scene drawn as it is now; nullptr when nothing takes the press there.
    virtual engine::GameObject* ControlAt(engine::Scene& scene, engine::Vector2 at) = 0;
};

struct WindowBackend {
    // `cover` says what covers the whole screen at the moment (a playing video), or nothing.
    int (*runWindow)(engine::Engine& engine, std::function<std::string()> cover);
    bool (*copyToClipboard)(const std::string& text);  // true when the desktop took it
    void (*showStartupError)(const std::vector<std::string>& lines);
    void (*buildShowcaseScene)(engine::Scene& scene);
    std::unique_ptr<PictureTaker> (*newPictureTaker)();
    std::unique_ptr<PointerTester> (*newPointerTester)();
};

// The module's entry point: the one symbol the game looks up in it.
inline constexpr const char* kWindowBackendSymbol = "PawstreetWindowBackend";
using WindowBackendEntry = const WindowBackend* (*)();

// The window backend, loaded on first use; throws std::runtime_error naming what failed.
const WindowBackend& Window();

}  // namespace app
