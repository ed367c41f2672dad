#include "backend/Service.h"

namespace backend {

Reply Service::GetServerTime(const Caller&, const nlohmann::json&) {
    return Reply::Ok({{"utcTime", FormatUtcTime(Now())}});
}

// A game asks once per start, so reading the store each time costs little and a version
// published on any node is what the next game to start sees.
Reply Service::GetLatestVersion(const Caller&, const nlohmann::json&) {
    auto version = store_->FindPublishedVersion();
    if (!version) throw StoreError("the store has no published version");
    return Reply::Ok({{"version", version->version}, {"type", version->type}});
}

}  // namespace backend
