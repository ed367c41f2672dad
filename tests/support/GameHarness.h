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

// A running scene for tests: built by `build` (the demo scene for now) in a fresh data dir, on a
// virtual clock that moves only when the test says so. Actions go through the headless driver,
// so a test reads like a script: taps, waits, then checks of texts and manager fields. A refused
// action fails the test (TapError returns the refusal instead).
class GameHarness {
public:
    struct Options {
        engine::SceneBuilder build;  // empty: the demo scene
        std::uint64_t seed = 1;
        engine::Micros step = 16'667;
        engine::Micros clockStart = 1'735'689'600'000'000;  // 2025-01-01 00:00 UTC
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Advance(double seconds);
    void Frames(int count);
    void Tap(std::string_view path);
    std::string TapError(std::string_view path);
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
    engine::Scene& scene() { return *engine_->scene(); }
    driver::Driver& driver() { return *driver_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<driver::Driver> driver_;
};
