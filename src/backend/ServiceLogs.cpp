/*
 * Stores one log entry per call for the calling account, as compact JSON text under a type the
 * caller names, after checking the fields' shape, depth and size.
 */
#include "backend/JsonChecks.h"
#include "backend/Service.h"

namespace backend {

namespace {

constexpr size_t kMaxLogBytes = 64 * 1024;
constexpr int kMaxLogDepth = 8;

}  // namespace

Reply Service::InsertLog(const Caller& caller, const nlohmann::json& request) {
    std::string type = RequireString(request, "type", 64);
    const nlohmann::json& fields = RequireMember(request, "fields");
    if (!fields.is_object()) throw RequestError("400", "\"fields\" must be an object");
    CheckFreeValue(fields, "\"fields\"", kMaxLogDepth);
    std::string text = fields.dump();
    // An entry of exactly 65536 bytes still passes; the request's own spacing does not count.
    if (text.size() > kMaxLogBytes) throw RequestError("413", "the log entry is larger than 64 KiB");
    store_->InsertLog(caller.accountId, type, text, Now());
    return Reply::Ok();
}

}  // namespace backend
