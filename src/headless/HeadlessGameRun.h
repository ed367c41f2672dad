#pragma once
#include <filesystem>
#include <memory>

#include "game/scene/GameManagers.h"
#include "platform/driver/Headless.h"

namespace driver {
class Driver;
}
namespace engine {
class Engine;
}
namespace platform {
class PlatformHost;
}

namespace headless {

// The game's main scene on the embedded backend, stepped by a driver without a window: what the
// balancing bots and the benches play. The engine, the host and the driver are made in the order
// they depend on each other and taken down in the reverse one (the scene's managers hold the
// host's services, so the scene goes before the host).
class HeadlessGameRun {
public:
    struct Options {
        driver::HeadlessOptions headless;  // its data directory holds the player's store
        std::filesystem::path shippedData;  // the charts and text tables the game ships with
    };

    // Throws std::runtime_error with the reason when the embedded backend does not start.
    explicit HeadlessGameRun(const Options& options);
    ~HeadlessGameRun();

    engine::Engine& engine() { return *engine_; }
    platform::PlatformHost& host() { return *host_; }
    driver::Driver& driver() { return *driver_; }
    const GameManagers& managers() const { return managers_; }

    // Steps the game until its start-up has finished, at most `seconds` of game time; false if it
    // has not finished by then.
    bool WaitForStartUp(double seconds);

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::PlatformHost> host_;
    std::unique_ptr<driver::Driver> driver_;
    GameManagers managers_;
};

}  // namespace headless
