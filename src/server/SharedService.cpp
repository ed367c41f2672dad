#include "server/SharedService.h"

#include "backend/ServiceConfig.h"

namespace server {

namespace {
constexpr std::string_view kSqlitePrefix = "sqlite:";
}

std::shared_ptr<backend::Service> OpenSharedService(const Composition& composition,
                                                    const backend::ChartValidator& validator,
                                                    std::vector<std::string>& errors) {
    if (composition.store.substr(0, kSqlitePrefix.size()) != kSqlitePrefix ||
        composition.store.size() == kSqlitePrefix.size()) {
        errors = {"--store must be sqlite:PATH, got '" + composition.store + "'"};
        return nullptr;
    }
    const std::string database = composition.store.substr(kSqlitePrefix.size());
    auto config = backend::LoadServiceConfig(composition.config);
    if (!config.errors.empty()) {
        errors = config.errors;
        return nullptr;
    }
    std::string error;
    // The server's clock is the real one: every player shares it.
    std::shared_ptr<backend::Service> service = backend::Service::Open({std::move(config.config), database, {}}, error);
    if (!service) {
        errors = {database + ": " + error};
        return nullptr;
    }
    errors = service->ImportCharts(composition.charts, validator);
    if (!errors.empty()) return nullptr;
    return service;
}

}  // namespace server
