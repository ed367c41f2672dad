/*
 * Builds one engine over a data directory, loads a scene into it and passes each test action to a
 * headless driver. The constructor sets the headless environment and resource root first, then
 * creates the engine, the host for a game run, the loaded scene and finally the driver. Most
 * actions go through OrFail, which turns a driver refusal into a test failure; TapError,
 * ClickError and Find catch the refusal themselves. Time passes through Advance and Frames, and
 * the destructor takes the parts down in a fixed order.
 */
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/driver/Headless.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"

namespace {
// The process id keeps parallel test processes apart and the counter keeps harnesses within one
// process apart, so they end in -0, -1 and so on. Anything left under the same name is deleted;
// the directory itself is not created here.
std::filesystem::path FreshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::path(testing::TempDir()) /
               ("pawstreet-harness-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    return dir;
}

// The failure is recorded without stopping the test, so the lines after a refused action still
// run. Exceptions other than ScriptError pass through to the caller.
template <class F>
void OrFail(F&& action) {
    try {
        action();
    } catch (const driver::ScriptError& e) {
        ADD_FAILURE() << e.what();
    }
}
}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

// Only a directory made up here is marked for removal; one given by the test stays on disk for a
// second harness.
GameHarness::GameHarness(Options options)
    : dataDir_(options.dataDir.empty() ? FreshDataDir() : options.dataDir), removeDataDir_(options.dataDir.empty()) {
    driver::PrepareHeadless({dataDir_, options.seed, options.step, options.clockStart});
    engine::Resources::SetRoot(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "text");
    engine_ = std::make_unique<engine::Engine>();
    if (options.build) {
        engine_->RegisterScene(0, "Scene", options.build);
        engine_->LoadSceneNow(0);
        driver_ = std::make_unique<driver::Driver>(*engine_, options.step);
        UseWindowHits();
        // Returning here leaves host_ null, so a plain scene has no backend, services or backend
        // driver commands.
        return;
    }
    std::vector<std::string> errors;
    const std::filesystem::path shipped = options.shippedData.empty() ? PAWSTREET_SOURCE_DATA_DIR : options.shippedData;
    host_ = platform::PlatformHost::Create({.shippedData = shipped}, errors);
    if (!host_) {
        // A constructor cannot hand back a half-built harness, and the code below dereferences
        // host_, so the process stops after recording the first error.
        ADD_FAILURE() << "the embedded backend did not start: " << (errors.empty() ? "" : errors.front());
        std::abort();
    }
    host_->Attach(*engine_);
    // The scenes take the host's services at registration, so the host has to exist before this
    // and before the scene loads.
    RegisterGameScenes(*engine_, host_->services());
    engine_->LoadSceneNow(kMainScene);
    driver_ = std::make_unique<driver::Driver>(*engine_, options.step);
    host_->RegisterDriverCommands(*driver_);
    UseWindowHits();
}

// Clicks are hit-tested on a drawing made only when a test clicks.
void GameHarness::UseWindowHits() {
    // The callback keeps `this`, which stays valid because a harness can be neither copied nor
    // moved.
    driver_->UsePointer([this](engine::Scene& scene, engine::Vector2 at) {
        if (!pointer_) pointer_ = std::make_unique<sdl::PointerHits>();
        return pointer_->ControlAt(scene, at);
    });
}

GameHarness::~GameHarness() {
    // The resets are explicit because host_ is declared after engine_ and would otherwise be
    // destroyed before it. The driver was built on the engine, so it goes before the engine too.
    driver_.reset();
    pointer_.reset();
    engine_.reset();  // the scene goes first: its managers hold the host's services
    host_.reset();
    engine::Paths::UseDefaults();
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (removeDataDir_) std::filesystem::remove_all(dataDir_, ignored);
}

void GameHarness::Advance(double seconds) {
    OrFail([&] { driver_->Wait(seconds); });
}

// A scene without the Server object or component gives false at once, with no test failure
// recorded.
bool GameHarness::FinishStartUp(double seconds) {
    const engine::GameObject* managers = Find("Managers/Server");
    const Server* server = managers ? managers->GetComponent<Server>() : nullptr;
    if (!server) return false;
    // The flag is tested before each wait, so a finished start-up costs no game time. A fractional
    // limit rounds up: 2.5 allows waits at 0, 1 and 2, three seconds in all.
    for (double waited = 0; waited < seconds && !server->isReadEnd; ++waited) Advance(1);
    return server->isReadEnd;
}

void GameHarness::Frames(int count) {
    OrFail([&] { driver_->Frames(count); });
}

void GameHarness::Tap(std::string_view path) {
    OrFail([&] { driver_->Tap(path); });
}

// An empty string means that the tap was accepted.
std::string GameHarness::TapError(std::string_view path) {
    try {
        driver_->Tap(path);
        return {};
    } catch (const driver::ScriptError& e) {
        return e.what();
    }
}

void GameHarness::Click(std::string_view path) {
    OrFail([&] { driver_->Click(path); });
}

std::string GameHarness::ClickError(std::string_view path) {
    try {
        driver_->Click(path);
        return {};
    } catch (const driver::ScriptError& e) {
        return e.what();
    }
}

void GameHarness::Type(std::string_view path, const std::string& text) {
    OrFail([&] { driver_->Type(path, text); });
}

void GameHarness::Slide(std::string_view path, float value) {
    OrFail([&] { driver_->Slide(path, value); });
}

nlohmann::ordered_json GameHarness::Invoke(std::string_view qualifiedOp, std::vector<std::string> args) {
    nlohmann::ordered_json result;
    OrFail([&] { result = driver_->Invoke(qualifiedOp, args); });
    // A refused call leaves `result` null, and it is returned as it is. A reply without a "result"
    // key also gives null, because indexing inserts a null there.
    return result.is_null() ? result : result["result"];
}

nlohmann::ordered_json GameHarness::Texts() { return driver_->Texts(); }

std::optional<std::string> GameHarness::TextAt(std::string_view path) {
    // Asks the driver for the texts anew on each call; if two entries share a path, the first one
    // is returned.
    for (const auto& entry : Texts())
        if (entry["path"] == path) return entry["text"].get<std::string>();
    return std::nullopt;
}

nlohmann::ordered_json GameHarness::State(std::string_view manager) {
    nlohmann::ordered_json state;
    // The driver's reply is keyed by manager name, and only the value under that name is kept.
    // After a refusal the test has failed and the state is null.
    OrFail([&] { state = driver_->State(manager)[std::string(manager)]; });
    return state;
}

// A path that does not resolve is an ordinary answer here, so tests can check that an object is
// absent. The caller does not own the returned object.
engine::GameObject* GameHarness::Find(std::string_view path) {
    try {
        return &driver_->Resolve(path);
    } catch (const driver::ScriptError&) {
        return nullptr;
    }
}
