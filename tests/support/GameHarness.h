#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/driver/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/host/PlatformHost.h"
#include "platform/sdl/PointerHits.h"

// A running scene for tests, in a fresh data dir, on a virtual clock that moves only when the test
// says so. Actions go through the headless driver, so a test reads like a script: taps, waits,
// then checks of texts and manager fields. A refused action fails the test (TapError returns the
// refusal instead).
//
// What runs: the game (scenes 0 "Logo" and 1 "Main", starting in Main, so that a scene reload or
// the logo's change to "Main" works as in the app) on the real embedded backend (a SQLite file in
// the data dir, replies delivered at each frame's poll), with the driver's rows, backend, clock
// and ads commands; or, when `build` is given, that scene alone as scene 0.
//
// A restart is a second harness on the same `dataDir`: the first keeps its files when it was
// given the directory, so the second starts as a returning player would.
class GameHarness {
public:
    struct Options {
        engine::SceneBuilder build;
        std::uint64_t seed = 1;
        engine::Micros step = 16'667;
        engine::Micros clockStart = 1'735'689'600'000'000;  // 2025-01-01 00:00 UTC
        std::filesystem::path dataDir;  // empty: a fresh directory, removed afterwards
        std::filesystem::path shippedData;  // empty: the repository's data/ (charts, text, backend set-up)
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Advance(double seconds);
    // Runs whole seconds until the game has finished its start-up (Server.isReadEnd); false when
    // it did not within `seconds`. Tests that set a player's state do it after this, or the
    // loader would overwrite it from the rows.
    bool FinishStartUp(double seconds = 30);
    void Frames(int count);
    void Tap(std::string_view path);
    std::string TapError(std::string_view path);
    // A press as the player's pointer makes it: at the control's on-screen centre, through the
    // window's hit-testing; a control covered by another refuses (ClickError returns why).
    void Click(std::string_view path);
    std::string ClickError(std::string_view path);
    void Type(std::string_view path, const std::string& text);
    void Slide(std::string_view path, float value);
    // Runs Manager.Op with text arguments; returns its result (null when it returns nothing).
    nlohmann::ordered_json Invoke(std::string_view qualifiedOp, std::vector<std::string> args = {});
    // [{"path":…,"text":…}] of every text shown now.
    nlohmann::ordered_json Texts();
    // The text shown at `path`, or nothing when no text is shown there.
    std::optional<std::string> TextAt(std::string_view path);
    nlohmann::ordered_json State(std::string_view manager);
    // A scene path or @Manager.field; nullptr when it does not resolve.
    engine::GameObject* Find(std::string_view path);

    engine::Engine& engine() { return *engine_; }
    // The embedded backend, sign-in and videos of a game run (null for a plain scene).
    platform::PlatformHost* host() { return host_.get(); }
    engine::Scene& scene() { return *engine_->scene(); }
    driver::Driver& driver() { return *driver_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    bool removeDataDir_ = false;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::PlatformHost> host_;
    std::unique_ptr<driver::Driver> driver_;
    std::unique_ptr<sdl::PointerHits> pointer_;

    void UseWindowHits();
};
