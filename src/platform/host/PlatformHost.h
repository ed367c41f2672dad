#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ChartImport.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/RewardedAdProvider.h"
#include "platform/backend/NetworkBackendClient.h"
#include "platform/backend/ServiceBackendClient.h"
#include "platform/host/GameServices.h"
#include "platform/signin/SignInClient.h"

namespace engine {
class Engine;
}
namespace driver {
class Driver;
}

namespace platform {

struct HostOptions {
    // The shipped data: charts/, text/, backend/ (the service's set-up) and ads.json.
    std::filesystem::path shippedData;
    // Headless runs and tests: replies are delivered in order at the frame's poll, so an outcome
    // never depends on machine speed. The window uses a worker thread.
    bool deterministic = true;
    // Keep the player's database in memory instead of <data dir>/backend.db (tests only).
    bool inMemory = false;
    // Checks the charts before they are imported; any fault line refuses the start.
    backend::ChartValidator chartValidator;
    // Play against this shared server instead of the embedded service; its charts are its own.
    std::optional<ServerAddress> server;
};

// Everything outside the game that the game runs on: the backend client (the embedded service,
// or a shared server), the device sign-in, the rewarded videos. It hooks their polling into the engine's
// frame start and offers the driver commands that reach them (rows, backend, clock, ads).
class PlatformHost {
public:
    // Nothing (and `errors` filled, each line naming its file) when the service or the shipped
    // data cannot be set up.
    static std::unique_ptr<PlatformHost> Create(const HostOptions& options, std::vector<std::string>& errors);
    ~PlatformHost();

    // Polls the backend, the sign-in and the videos first thing in every frame of `engine`.
    void Attach(engine::Engine& engine);
    void RegisterDriverCommands(driver::Driver& driver);

    GameServices services();
    ServiceBackendClient& backend() { return *client_; }
    SignInClient& signIn() { return signIn_; }
    RewardedAdProvider& ads() { return ads_; }

private:
    PlatformHost(std::unique_ptr<ServiceBackendClient> client, AdSettings adSettings);

    std::unique_ptr<ServiceBackendClient> client_;
    SignInClient signIn_;
    RewardedAdProvider ads_;
    AdSettings adSettings_;
    bool keepsClock_ = false;  // a headless run on a data directory hands its clock to the next run
    engine::Engine* engine_ = nullptr;
    std::vector<int> hooks_;
};

}  // namespace platform
