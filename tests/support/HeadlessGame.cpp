/*
 * Wraps one headless game run for benches and ends the process with a message on stderr when a
 * step fails. The constructor starts the run and waits for its start-up, after which Play drives
 * the game through the driver. The two methods that quit leave their changes in the backend for a
 * later run on the same data directory.
 */
#include "support/HeadlessGame.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "game/economy/CatManager.h"
#include "headless/HeadlessGameRun.h"
#include "platform/driver/Driver.h"
#include "platform/engine/Paths.h"
#include "platform/host/PlatformHost.h"
#include "support/LateGameRows.h"

namespace {

// Microseconds per frame, about 60 frames a second.
constexpr engine::Micros kStep = 16'667;

// Used in the initialiser list, where run_ must come first because host_, driver_ and m_ are all
// taken from it. Exiting here means that they never read a null run.
std::unique_ptr<headless::HeadlessGameRun> StartRun(const std::filesystem::path& dataDir) {
    try {
        return std::make_unique<headless::HeadlessGameRun>(
            headless::HeadlessGameRun::Options{{dataDir, 1, kStep, 1'735'689'600'000'000}, PAWSTREET_SOURCE_DATA_DIR});
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        std::exit(1);
    }
}

}  // namespace

HeadlessGame::HeadlessGame(const std::filesystem::path& dataDir)
    : run_(StartRun(dataDir)), host_(&run_->host()), driver_(&run_->driver()), m_(run_->managers()) {
    if (!run_->WaitForStartUp(30)) Fail("the start-up did not finish");
}

HeadlessGame::~HeadlessGame() {
    run_.reset();
    engine::Paths::UseDefaults();
}

engine::Engine& HeadlessGame::engine() { return run_->engine(); }

void HeadlessGame::NameTheBandAndQuit() {
    // The name is given while the run is still going, before the quit.
    if (!host_->backend().CreateNickname("벤치냥").IsSuccess()) Fail("the band name was refused");
    driver_->Quit();
}

void HeadlessGame::BecomeLateGamePlayerAndQuit() {
    driver_->Quit();  // the exit save goes first, so that nothing of this run lands on top
    // Read after the quit, so these are the rows as the exit save left them.
    const nlohmann::json stored = host_->backend().DumpMyRows();
    const nlohmann::json late = LateGameRows();
    for (const auto& [table, values] : late.items()) {
        if (!stored.contains(table)) Fail("no stored " + table + " row");
        // The stored row's inDate identifies the row to update, so each table must already have a
        // row. A refusal stops the program with the earlier tables already overwritten.
        auto reply = host_->backend().UpdateRow(table, stored[table]["inDate"], values);
        if (!reply.IsSuccess()) Fail("the late-game " + table + " row was refused: " + reply.ToString());
    }
}

void HeadlessGame::CloseTheRankingBanner() {
    driver_->Tap("Canvas/Popups/IntroRanking/CloseButton");
    driver_->Wait(1);
}

void HeadlessGame::Play(double seconds) {
    // Readiness is checked once before each one-second wait, so a fraction rounds up: 2.5 plays
    // three seconds.
    for (double played = 0; played < seconds; played += 1) {
        if (m_.catManager->eAutoClickState == CatManager::EAutoClickState::Ready) {
            driver_->Tap("Canvas/Main/Skills/AutoClick");
            driver_->Tap("Canvas/Popups/RemainingTimePopup/StartButton");
            // Counted only after both taps went through, since a refused tap throws before
            // reaching this.
            ++autoClicksStarted;
        }
        driver_->Wait(1);
    }
}

// std::exit does not unwind the stack, so a HeadlessGame held in a local variable is not destroyed
// on this path.
void HeadlessGame::Fail(const std::string& why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    std::exit(1);
}
