#include "support/HeadlessGame.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/economy/CatManager.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/driver/Driver.h"
#include "platform/driver/Headless.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/host/PlatformHost.h"
#include "support/LateGameRows.h"

namespace {

constexpr engine::Micros kStep = 16'667;

}  // namespace

HeadlessGame::HeadlessGame(const std::filesystem::path& dataDir) {
    driver::PrepareHeadless({dataDir, 1, kStep, 1'735'689'600'000'000});
    engine::Resources::SetRoot(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "text");
    engine_ = std::make_unique<engine::Engine>();
    std::vector<std::string> errors;
    host_ = platform::PlatformHost::Create({.shippedData = PAWSTREET_SOURCE_DATA_DIR}, errors);
    if (!host_) Fail("the embedded backend did not start: " + (errors.empty() ? "" : errors.front()));
    host_->Attach(*engine_);
    RegisterGameScenes(*engine_, host_->services());
    engine_->LoadSceneNow(kMainScene);
    driver_ = std::make_unique<driver::Driver>(*engine_, kStep);
    host_->RegisterDriverCommands(*driver_);
    m_ = FindGameManagers(*engine_->scene());

    for (int second = 0; second < 30 && !m_.server->isReadEnd; ++second) driver_->Wait(1);
    if (!m_.server->isReadEnd) Fail("the start-up did not finish");
}

HeadlessGame::~HeadlessGame() {
    driver_.reset();
    engine_.reset();
    host_.reset();
    engine::Paths::UseDefaults();
}

void HeadlessGame::NameTheBandAndQuit() {
    if (!host_->backend().CreateNickname("벤치냥").IsSuccess()) Fail("the band name was refused");
    driver_->Quit();
}

void HeadlessGame::BecomeLateGamePlayerAndQuit() {
    driver_->Quit();  // the exit save goes first, so that nothing of this run lands on top
    const nlohmann::json stored = host_->backend().DumpMyRows();
    const nlohmann::json late = LateGameRows();
    for (const auto& [table, values] : late.items()) {
        if (!stored.contains(table)) Fail("no stored " + table + " row");
        auto reply = host_->backend().UpdateRow(table, stored[table]["inDate"], values);
        if (!reply.IsSuccess()) Fail("the late-game " + table + " row was refused: " + reply.ToString());
    }
}

void HeadlessGame::CloseTheRankingBanner() {
    driver_->Tap("Canvas/Popups/IntroRanking/CloseButton");
    driver_->Wait(1);
}

void HeadlessGame::Play(double seconds) {
    for (double played = 0; played < seconds; played += 1) {
        if (m_.catManager->eAutoClickState == CatManager::EAutoClickState::Ready) {
            driver_->Tap("Canvas/Main/Skills/AutoClick");
            driver_->Tap("Canvas/Popups/RemainingTimePopup/StartButton");
            ++autoClicksStarted;
        }
        driver_->Wait(1);
    }
}

void HeadlessGame::Fail(const std::string& why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    std::exit(1);
}
