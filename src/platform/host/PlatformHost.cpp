#include "platform/host/PlatformHost.h"

#include <stdexcept>

#include "backend/Service.h"
#include "backend/ServiceConfig.h"
#include "platform/ads/AdsCommand.h"
#include "platform/backend/EmbeddedBackendClient.h"
#include "platform/driver/Driver.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/host/VirtualClockFile.h"

namespace platform {

namespace {
constexpr const char* kDatabaseFileName = "backend.db";
constexpr const char* kServerAudience = "pawstreet";

nlohmann::ordered_json Ordered(const nlohmann::json& json) { return nlohmann::ordered_json::parse(json.dump()); }

int ParseCount(const std::string& text) {
    size_t used = 0;
    int value = -1;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
    }
    if (used != text.size() || value < 0) throw driver::ScriptError("expected a count of calls, got '" + text + "'");
    return value;
}
}  // namespace

std::unique_ptr<PlatformHost> PlatformHost::Create(const HostOptions& options, std::vector<std::string>& errors) {
    auto config = backend::LoadServiceConfig(options.shippedData / "backend");
    if (!config.errors.empty()) {
        errors = config.errors;
        return nullptr;
    }
    std::string error;
    auto adSettings = LoadAdSettings(options.shippedData / "ads.json", error);
    if (!adSettings) {
        errors = {error};
        return nullptr;
    }

    // A headless run continues the virtual clock of the data directory's previous run.
    if (engine::DeviceClock::IsVirtual() && !options.inMemory) {
        if (auto last = VirtualClockFile::Load(engine::Paths::DataDir())) engine::DeviceClock::UseVirtual(*last);
    }
    BackendClientOptions clientOptions;
    clientOptions.delivery = options.deterministic ? DeliveryMode::Deterministic : DeliveryMode::Worker;
    clientOptions.dataDirectory = engine::Paths::DataDir();
    if (!options.inMemory) std::filesystem::create_directories(engine::Paths::DataDir());

    std::unique_ptr<ServiceBackendClient> client;
    if (options.server) {
        client = std::make_unique<NetworkBackendClient>(*options.server, clientOptions);
    } else {
        std::string database = options.inMemory ? ":memory:" : (engine::Paths::DataDir() / kDatabaseFileName).string();
        std::shared_ptr<backend::Service> service = backend::Service::Open(
            {std::move(config.config), database, [] { return engine::DeviceClock::Now(); }}, error);
        if (!service) {
            errors = {database + ": " + error};
            return nullptr;
        }
        // Charts are design data shipped with the game: every start serves the shipped version.
        errors = service->ImportCharts(options.shippedData / "charts", options.chartValidator);
        if (!errors.empty()) return nullptr;
        client = std::make_unique<EmbeddedBackendClient>(std::move(service), clientOptions);
    }

    auto host = std::unique_ptr<PlatformHost>(new PlatformHost(std::move(client), std::move(*adSettings)));
    // A shared server takes no identity on trust: the sign-in proves the device by its key.
    if (options.server) host->signIn_.SignDeviceTokensFor(kServerAudience);
    host->keepsClock_ = engine::DeviceClock::IsVirtual() && !options.inMemory;
    return host;
}

PlatformHost::PlatformHost(std::unique_ptr<ServiceBackendClient> client, AdSettings adSettings)
    : client_(std::move(client)), adSettings_(std::move(adSettings)) {}

PlatformHost::~PlatformHost() {
    if (engine_ && engine::Engine::Exists())
        for (int id : hooks_) engine_->RemoveFrameStartHook(id);
    client_.reset();  // sends what is still queued before the clock is kept
    if (keepsClock_) VirtualClockFile::Save(engine::Paths::DataDir(), engine::DeviceClock::Now());
}

void PlatformHost::Attach(engine::Engine& engine) {
    engine_ = &engine;
    hooks_.push_back(engine.AddFrameStartHook([this] { client_->Poll(); }));
    hooks_.push_back(engine.AddFrameStartHook([this] { signIn_.Poll(); }));
    hooks_.push_back(engine.AddFrameStartHook([this] { ads_.Poll(); }));
}

GameServices PlatformHost::services() { return {client_.get(), &signIn_, &ads_, &adSettings_}; }

void PlatformHost::RegisterDriverCommands(driver::Driver& driver) {
    driver.AddCommand("rows", [this](const driver::ScriptLine&) { return Ordered(client_->DumpMyRows()); });

    driver.AddCommand("backend", [this](const driver::ScriptLine& line) -> nlohmann::ordered_json {
        const auto& words = line.words;
        if (words.size() == 1 && words[0] == "down") {
            client_->SetDown(true);
        } else if (words.size() == 1 && words[0] == "up") {
            client_->SetDown(false);
        } else if ((words.size() == 3 || words.size() == 4) && words[0] == "fail") {
            std::string status = words.size() == 4 ? words[3] : "500";
            if (!client_->FailNext(words[1], ParseCount(words[2]), status))
                throw driver::ScriptError("unknown backend operation '" + words[1] + "'");
        } else {
            throw driver::ScriptError("usage: backend fail OP N [CODE] | backend down | backend up");
        }
        return nullptr;
    });

    driver.AddCommand("clock", [](const driver::ScriptLine& line) -> nlohmann::ordered_json {
        if (line.words.size() != 1 || line.words[0].empty() || line.words[0][0] != '+')
            throw driver::ScriptError("usage: clock +SECONDS");
        double seconds = 0;
        size_t used = 0;
        try {
            seconds = std::stod(line.words[0].substr(1), &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used + 1 != line.words[0].size() || seconds < 0) throw driver::ScriptError("usage: clock +SECONDS");
        if (!engine::DeviceClock::IsVirtual()) throw driver::ScriptError("clock moves only the virtual clock of a headless run");
        // The service reads the device clock, so one move shifts both.
        engine::DeviceClock::Advance(engine::SecondsToMicros(seconds));
        return nullptr;
    });

    driver.AddCommand("ads", [this](const driver::ScriptLine& line) -> nlohmann::ordered_json {
        std::string error;
        if (!HandleAdsCommand(ads_, line.words, error)) throw driver::ScriptError(error);
        return nullptr;
    });
}

}  // namespace platform
