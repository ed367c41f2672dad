#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/scene/GameManagers.h"

namespace driver {
class Driver;
}
namespace engine {
class Engine;
}
namespace headless {
class HeadlessGameRun;
}
namespace platform {
class PlatformHost;
}

// The game as the headless command runs it, on the real embedded backend in `dataDir`, past its
// start-up (the program stops with the reason if the start-up fails). For benches: a first run
// makes a new player, NameTheBandAndQuit makes the next run a returning player's.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::filesystem::path& dataDir);
    ~HeadlessGame();

    void NameTheBandAndQuit();
    // Overwrites the stored rows with a late-game player's (see LateGameRows) and quits; the next
    // run starts with them.
    void BecomeLateGamePlayerAndQuit();
    void CloseTheRankingBanner();
    // Plays `seconds` of game time a second at a time, starting the auto-click whenever it is ready.
    void Play(double seconds);

    engine::Engine& engine();
    const GameManagers& managers() const { return m_; }
    int autoClicksStarted = 0;

private:
    [[noreturn]] static void Fail(const std::string& why);

    std::unique_ptr<headless::HeadlessGameRun> run_;
    platform::PlatformHost* host_;
    driver::Driver* driver_;
    GameManagers m_;
};
