/*
 * Sets up the services the game runs on and closes them down in order. Create reads the shipped
 * settings, prepares the clock and data directory, then builds either an embedded service or a
 * network client; a fatal failure fills errors and returns no host. Attach ties polling to the
 * engine's frame start, and RegisterDriverCommands lets scripts reach the same objects. The hooks,
 * commands and services() all point into the host, so it must outlive their use.
 */
#include "platform/host/PlatformHost.h"

#include <stdexcept>

#include "backend/Service.h"
#include "backend/ServiceConfig.h"
#include "platform/ads/AdsCommand.h"
#include "platform/backend/EmbeddedBackendClient.h"
#include "platform/driver/Driver.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/host/DatabaseBackups.h"
#include "platform/host/LostDataCheck.h"
#include "platform/host/SaveFileCommands.h"
#include "platform/host/VirtualClockFile.h"

namespace platform {

namespace {
constexpr const char* kServerAudience = "pawstreet";

nlohmann::ordered_json Ordered(const nlohmann::json& json) { return nlohmann::ordered_json::parse(json.dump()); }

// The value starts at -1, so text that stoi cannot read is refused along with negative numbers.
// Trailing characters are refused too: for "3x" stoi uses 1 of 2 characters.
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

// The order of the steps matters: the virtual clock is resumed before a backup or the service
// reads the time, and the local database is checked and backed up before the service opens it.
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
        // A problem with the kept clock is only a warning; the run then goes on, moving the clock
        // only if a resume time was found.
        const auto kept = VirtualClockFile::Load(engine::Paths::DataDir());
        if (!kept.problem.empty()) engine::Debug::LogWarning(kept.problem);
        if (kept.resumeAt) engine::DeviceClock::UseVirtual(*kept.resumeAt);
    }

    // Copied now because config.config is moved into the service below, while SaveFiles still
    // needs the tables at the end.
    const std::vector<backend::TableConfig> tables = config.config.tables;
    BackendClientOptions clientOptions;
    clientOptions.delivery = options.deterministic ? DeliveryMode::Deterministic : DeliveryMode::Worker;
    clientOptions.dataDirectory = engine::Paths::DataDir();
    const std::filesystem::path dataDir = engine::Paths::DataDir();
    // An empty path means there is no database file here, which also switches off the lost-data
    // check, the daily backup and the backup at exit.
    std::string database = options.inMemory || options.server ? "" : (dataDir / kDatabaseFileName).string();
    if (!options.inMemory) {
        if (std::string problem = engine::MakePrivateDirectory(dataDir); !problem.empty()) {
            errors = {"the data directory cannot be used: " + problem};
            return nullptr;
        }
    }
    if (!database.empty()) {
        // This must come before Service::Open, so that no new game is started in place of a lost
        // one.
        if (std::string problem = LostDataProblem(dataDir, database); !problem.empty()) {
            errors = {problem};
            return nullptr;
        }
        // On a missing file file_size returns the largest value, which is above 0, so the error
        // code has to be checked as well. A first start thus makes no backup.
        if (std::error_code ec; std::filesystem::file_size(database, ec) > 0 && !ec) {
            const DatabaseBackups backups(database);
            if (backups.DailyDue(engine::DeviceClock::Now())) {
                // A failed backup does not keep the player from starting.
                if (std::string problem = backups.Make(engine::DeviceClock::Now()); !problem.empty())
                    engine::Debug::LogWarning(problem);
            }
        }
    }

    std::unique_ptr<ServiceBackendClient> client;
    if (options.server) {
        client = std::make_unique<NetworkBackendClient>(*options.server, clientOptions);
    } else {
        // SQLite's own name for a database that lives in memory and vanishes when closed.
        const std::string opened = database.empty() ? ":memory:" : database;
        std::shared_ptr<backend::Service> service = backend::Service::Open(
            {std::move(config.config), opened, [] { return engine::DeviceClock::Now(); }}, error);
        if (!service) {
            errors = {opened + ": " + error};
            return nullptr;
        }
        // Charts are design data shipped with the game: every start serves the shipped version.
        errors = service->ImportCharts(options.shippedData / "charts", options.chartValidator);
        // Import faults go straight into the caller's errors; an empty list means the charts were
        // accepted.
        if (!errors.empty()) return nullptr;
        if (std::string failure = service->ServeSetUpPublished(); !failure.empty()) {
            errors = {opened + ": " + failure};
            return nullptr;
        }
        client = std::make_unique<EmbeddedBackendClient>(std::move(service), clientOptions);
    }

    // The constructor is private, so std::make_unique could not call it.
    auto host = std::unique_ptr<PlatformHost>(new PlatformHost(std::move(client), std::move(*adSettings)));
    // A shared server takes no identity on trust: the sign-in proves the device by its key.
    if (options.server) host->signIn_.SignDeviceTokensFor(kServerAudience);
    host->keepsClock_ = engine::DeviceClock::IsVirtual() && !options.inMemory;
    host->database_ = database;
    host->saveFiles_ = std::make_unique<SaveFiles>(*host->client_, tables, BackupFolder());
    return host;
}

PlatformHost::PlatformHost(std::unique_ptr<ServiceBackendClient> client, AdSettings adSettings)
    : client_(std::move(client)), adSettings_(std::move(adSettings)) {}

// Each step relies on the one before: the hooks use client_, so they go first, and the client must
// be closed before the final backup copies its file.
PlatformHost::~PlatformHost() {
    // The engine may already be gone, in which case engine_ must not be touched. If it lives on,
    // its hooks would call into a destroyed host.
    if (engine_ && engine::Engine::Exists())
        for (int id : hooks_) engine_->RemoveFrameStartHook(id);
    // Sends what is still queued and closes the database, so the backup below is of everything
    // written, before the clock is kept.
    client_.reset();
    if (keepsClock_) VirtualClockFile::Save(engine::Paths::DataDir(), engine::DeviceClock::Now(), true);
    if (!database_.empty()) {
        if (std::string problem = DatabaseBackups(database_).Make(engine::DeviceClock::Now()); !problem.empty())
            engine::Debug::LogWarning(problem);
    }
}

// Call this once the host is complete. Each hook captures the host, and its id is kept so that the
// destructor can remove it.
void PlatformHost::Attach(engine::Engine& engine) {
    engine_ = &engine;
    // An import the game asked for runs before the new scene's first frame reads anything.
    hooks_.push_back(engine.AddFrameStartHook([this] { saveFiles_->RunPendingImport(); }));
    hooks_.push_back(engine.AddFrameStartHook([this] { client_->Poll(); }));
    hooks_.push_back(engine.AddFrameStartHook([this] { signIn_.Poll(); }));
    hooks_.push_back(engine.AddFrameStartHook([this] { ads_.Poll(); }));
    if (keepsClock_) {
        hooks_.push_back(engine.AddFrameStartHook([this] {
            const engine::Micros now = engine::DeviceClock::Now();
            // Limits the writes to one per kKeepEveryMicros of device time rather than one per
            // frame; the destructor saves the final time whatever the interval.
            if (now - clockKeptAt_ < VirtualClockFile::kKeepEveryMicros) return;
            clockKeptAt_ = now;
            VirtualClockFile::Save(engine::Paths::DataDir(), now, false);
        }));
    }
}

// These pointers stay owned by the host, so receivers must neither delete them nor keep them
// longer than it lives.
GameServices PlatformHost::services() { return {client_.get(), &signIn_, &ads_, &adSettings_, saveFiles_.get()}; }

void PlatformHost::RegisterDriverCommands(driver::Driver& driver) {
    driver.AddCommand("rows", [this](const driver::ScriptLine&) {
        // Rethrown as a ScriptError, the type the other commands here also use to report failure.
        try {
            return Ordered(client_->DumpMyRows());
        } catch (const std::runtime_error& error) {
            throw driver::ScriptError(error.what());
        }
    });

    driver.AddCommand("backend", [this](const driver::ScriptLine& line) -> nlohmann::ordered_json {
        const auto& words = line.words;
        if (words.size() == 1 && words[0] == "down") {
            client_->SetDown(true);
        } else if (words.size() == 1 && words[0] == "up") {
            client_->SetDown(false);
        } else if ((words.size() == 3 || words.size() == 4) && words[0] == "fail") {
            // Without a fourth word the status is "500": "fail OP 2" asks for two failures with
            // that code.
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
        // A century at most: the clock stays within the dates the service can write.
        if (used + 1 != line.words[0].size() || !(seconds >= 0) || seconds > 100.0 * 366 * 24 * 3600)
            throw driver::ScriptError("usage: clock +SECONDS (at most a century)");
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
