/*
 * Answers the chat requests by passing them on to chat_. Each handler calls chat_.Absorb() first,
 * even before the request's members are checked, so whatever it reads or changes next is state
 * that Absorb has already brought in. The acting participant is named by the caller's account id,
 * not by the request.
 */
#include "backend/JsonChecks.h"
#include "backend/Service.h"

namespace backend {

Reply Service::GetChatChannels(const Caller&, const nlohmann::json&) {
    chat_.Absorb();
    return Reply::Ok({{"rows", chat_.ChannelRows()}});
}

Reply Service::JoinChatChannel(const Caller& caller, const nlohmann::json& request) {
    chat_.Absorb();
    std::string uuid = RequireString(request, "uuid", 128);
    std::string host = RequireString(request, "serverHostName", 256);
    int64_t port = RequireInteger(request, "serverPort");
    // Checked while still 64 bits wide: after the cast to int below, 4294967297 would come out as
    // port 1 and pass.
    if (port < 1 || port > 65535) throw RequestError("400", "\"serverPort\" must be from 1 to 65535");
    // An account without a nickname joins under an empty one.
    chat_.Join(caller.accountId, AccountOf(caller).nickname.value_or(""), uuid, host, static_cast<int>(port), Now());
    return Reply::Ok();
}

Reply Service::SendChatMessage(const Caller& caller, const nlohmann::json& request) {
    chat_.Absorb();
    chat_.Send(caller.accountId, RequireString(request, "text", 1024));
    return Reply::Ok();
}

Reply Service::LeaveChatChannel(const Caller& caller, const nlohmann::json&) {
    chat_.Absorb();
    chat_.Leave(caller.accountId);
    return Reply::Ok();
}

Reply Service::IsChatConnected(const Caller& caller, const nlohmann::json&) {
    chat_.Absorb();
    return Reply::Ok({{"connected", chat_.IsConnected(caller.accountId)}});
}

Reply Service::SetWordFilter(const Caller& caller, const nlohmann::json& request) {
    chat_.Absorb();
    chat_.SetWordFilter(caller.accountId, RequireBool(request, "on"));
    return Reply::Ok();
}

Reply Service::PollChat(const Caller& caller, const nlohmann::json&) {
    chat_.Absorb();
    return Reply::Ok({{"events", chat_.Poll(caller.accountId, Now())}});
}

}  // namespace backend
