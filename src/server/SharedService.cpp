#include "server/SharedService.h"

#include "backend/OpenStore.h"
#include "backend/ServiceConfig.h"

namespace server {

namespace {
constexpr std::string_view kSqlitePrefix = "sqlite:";
}

std::shared_ptr<backend::Service> OpenSharedService(const Composition& composition,
                                                    const backend::ChartValidator& validator,
                                                    std::vector<std::string>& errors) {
    const bool postgres = backend::IsPostgresLocation(composition.store);
    if (!postgres && (composition.store.substr(0, kSqlitePrefix.size()) != kSqlitePrefix ||
                      composition.store.size() == kSqlitePrefix.size())) {
        errors = {"--store must be sqlite:PATH or postgresql://…, got '" + composition.store + "'"};
        return nullptr;
    }
    for (const auto* redis : {&composition.rankings, &composition.chatBus}) {
        if (!redis->empty() && redis->rfind("redis://", 0) != 0) {
            errors = {"--rankings and --chat-bus take redis://HOST:PORT, got '" + *redis + "'"};
            return nullptr;
        }
    }
    const std::string database = postgres ? composition.store : composition.store.substr(kSqlitePrefix.size());
    // A PostgreSQL URI may hold a password: errors name the store by its kind only.
    const std::string storeName = postgres ? "the PostgreSQL store" : database;
    auto config = backend::LoadServiceConfig(composition.config);
    if (!config.errors.empty()) {
        errors = config.errors;
        return nullptr;
    }
    std::string error;
    // The server's clock is the real one: every player shares it.
    std::shared_ptr<backend::Service> service = backend::Service::Open(
        {std::move(config.config), database, {}, composition.rankings, composition.chatBus}, error);
    if (!service) {
        errors = {storeName + ": " + error};
        return nullptr;
    }
    errors = service->ImportCharts(composition.charts, validator);
    if (!errors.empty()) return nullptr;
    return service;
}

}  // namespace server
