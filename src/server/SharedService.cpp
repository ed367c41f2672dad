/*
 * Opens the service in steps, each of which can end the start with a filled error list and a null
 * pointer. Locations are checked first, by their prefixes, so a mistyped one is refused before the
 * configuration is read or a store opened. Then come the configuration, the store and last the
 * charts, which are imported through the opened service.
 */
#include "server/SharedService.h"

#include "backend/OpenStore.h"
#include "backend/ServiceConfig.h"

namespace server {

namespace {
constexpr std::string_view kSqlitePrefix = "sqlite:";
}

std::optional<std::string> StoreDatabase(const std::string& store) {
    if (backend::IsPostgresLocation(store)) return store;
    // A bare `sqlite:` names no path and is refused. Only the first prefix is cut, so
    // `sqlite::memory:` gives `:memory:`.
    if (store.substr(0, kSqlitePrefix.size()) != kSqlitePrefix || store.size() == kSqlitePrefix.size()) return std::nullopt;
    return store.substr(kSqlitePrefix.size());
}

std::shared_ptr<backend::Service> OpenSharedService(const Composition& composition,
                                                    const backend::ChartValidator& validator,
                                                    std::vector<std::string>& errors) {
    const auto database = StoreDatabase(composition.store);
    if (!database) {
        errors = {"--store must be sqlite:PATH or postgresql://…, got '" + composition.store + "'"};
        return nullptr;
    }
    const bool postgres = backend::IsPostgresLocation(composition.store);
    for (const auto* redis : {&composition.rankings, &composition.chatBus}) {
        // Empty is valid and keeps the feature within this node; rfind from position 0 tests only
        // the start of the text.
        if (!redis->empty() && redis->rfind("redis://", 0) != 0) {
            errors = {"--rankings and --chat-bus take redis://HOST:PORT, got '" + *redis + "'"};
            return nullptr;
        }
    }
    // A PostgreSQL URI may hold a password: errors name the store by its kind only.
    const std::string storeName = postgres ? "the PostgreSQL store" : *database;
    auto config = backend::LoadServiceConfig(composition.config);
    if (!config.errors.empty()) {
        errors = config.errors;
        return nullptr;
    }
    std::string error;
    // The server's clock is the real one: every player shares it.
    backend::ServiceSetup setup{std::move(config.config), *database, {}, composition.rankings, composition.chatBus};
    setup.commitWindow = composition.commitWindow;
    setup.housekeepingPeriod = std::chrono::minutes(10);  // the game log's retention, between restarts
    std::shared_ptr<backend::Service> service = backend::Service::Open(std::move(setup), error);
    if (!service) {
        errors = {storeName + ": " + error};
        return nullptr;
    }
    // The import's list replaces `errors`, so it is empty on success; one faulty chart is enough
    // to return no service.
    errors = service->ImportCharts(composition.charts, validator);
    if (!errors.empty()) return nullptr;
    return service;
}

}  // namespace server
