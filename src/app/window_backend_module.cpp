// pawstreet-window.so: the window, the start-up error box, the showcase and the pictures, for
// the game to load when it needs them (app/WindowBackend.h). The engine it draws is the game's
// own, taken from the executable that loads it.
#include "app/WindowBackend.h"

#include "platform/sdl/PointerHits.h"
#include "platform/sdl/Screenshots.h"
#include "platform/sdl/ShowcaseScene.h"
#include "platform/sdl/StartupErrorBox.h"
#include "platform/sdl/WindowMain.h"

#include <utility>

namespace {

class SdlPictureTaker : public app::PictureTaker {
public:
    void Save(engine::Scene& scene, const std::string& file, bool outline) override { shots_.Save(scene, file, outline); }

private:
    sdl::Screenshots shots_;
};

class SdlPointerTester : public app::PointerTester {
public:
    engine::GameObject* ControlAt(engine::Scene& scene, engine::Vector2 at) override { return hits_.ControlAt(scene, at); }

private:
    sdl::PointerHits hits_;
};

const app::WindowBackend kBackend = {
    [](engine::Engine& engine, std::function<std::string()> cover) { return sdl::RunWindow(engine, std::move(cover)); },
    [](const std::string& text) { return sdl::CopyToClipboard(text); },
    [](const std::vector<std::string>& lines) { sdl::ShowStartupError(lines); },
    [](engine::Scene& scene) { sdl::BuildShowcaseScene(scene); },
    []() -> std::unique_ptr<app::PictureTaker> { return std::make_unique<SdlPictureTaker>(); },
    []() -> std::unique_ptr<app::PointerTester> { return std::make_unique<SdlPointerTester>(); },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const app::WindowBackend* PawstreetWindowBackend() { return &kBackend; }
