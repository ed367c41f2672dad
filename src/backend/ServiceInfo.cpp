#include "backend/Service.h"

namespace backend {

Reply Service::GetServerTime(const Caller&, const nlohmann::json&) {
    return Reply::Ok({{"utcTime", FormatUtcTime(Now())}});
}

Reply Service::GetLatestVersion(const Caller&, const nlohmann::json&) {
    return Reply::Ok({{"version", config_.version.version}, {"type", config_.version.type}});
}

}  // namespace backend
