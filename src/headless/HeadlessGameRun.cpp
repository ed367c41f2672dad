/*
 * Builds a windowless run of the game and steps it through start-up. Each stage needs the one
 * before it: the text root, the engine, the host attached to it, the scenes registered with the
 * host's services, the loaded main scene, and last the driver and the managers looked up in that
 * scene.
 */
#include "headless/HeadlessGameRun.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/driver/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/host/PlatformHost.h"

namespace headless {

HeadlessGameRun::HeadlessGameRun(const Options& options) {
    driver::PrepareHeadless(options.headless);
    engine::Resources::SetRoot(options.shippedData / "text");
    engine_ = std::make_unique<engine::Engine>();
    std::vector<std::string> errors;
    host_ = platform::PlatformHost::Create({.shippedData = options.shippedData}, errors);
    if (!host_)
        throw std::runtime_error("the embedded backend did not start: " + (errors.empty() ? std::string() : errors.front()));
    host_->Attach(*engine_);
    RegisterGameScenes(*engine_, host_->services());
    engine_->LoadSceneNow(kMainScene);
    driver_ = std::make_unique<driver::Driver>(*engine_, options.headless.step);
    host_->RegisterDriverCommands(*driver_);
    managers_ = FindGameManagers(*engine_->scene());
}

// Left to themselves the members would go in reverse order of declaration, the host before the
// engine; the resets put the engine first.
HeadlessGameRun::~HeadlessGameRun() {
    driver_.reset();
    engine_.reset();
    host_.reset();
}

bool HeadlessGameRun::WaitForStartUp(double seconds) {
    // The flag is tested before each step, so with `seconds` 0 nothing is stepped.
    for (double waited = 0; waited < seconds && !managers_.server->isReadEnd; waited += 0.1) driver_->Wait(0.1);
    return managers_.server->isReadEnd;
}

}  // namespace headless
