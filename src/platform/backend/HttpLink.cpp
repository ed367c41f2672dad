#include "platform/backend/HttpLink.h"

#include "backend/Clock.h"

#include <httplib.h>

namespace platform {

using nlohmann::json;

namespace {

backend::Reply Unreachable(const std::string& why) {
    return backend::Reply::Error("503", "the server cannot be reached: " + why);
}

}  // namespace

HttpLink::HttpLink(std::string host, uint16_t port) : host_(std::move(host)), port_(port), chat_(host_, port_) {}

HttpLink::~HttpLink() = default;

int64_t HttpLink::Now() { return backend::SystemClockMicros(); }

backend::Reply HttpLink::Call(const std::string& operation, const json& request, const std::string& accessToken) {
    if (operation == "PollChat") return backend::Reply::Ok({{"events", chat_.TakeEvents()}});
    backend::Reply reply = Post(operation, request, accessToken);
    if (operation == "JoinChatChannel" && reply.IsSuccess()) chat_.Open(accessToken);
    if (operation == "LeaveChatChannel") chat_.Close();
    if (reply.IsSuccess() && reply.body.contains("access_token")) {
        // A new access token: the chat line uses it from its next connection on.
        chat_.Refresh(reply.body.value("access_token", ""));
    }
    return reply;
}

backend::Reply HttpLink::Post(const std::string& operation, const json& request, const std::string& accessToken) {
    std::unique_ptr<httplib::Client> connection = TakeConnection();
    httplib::Headers headers;
    if (!accessToken.empty()) headers.emplace("Authorization", "Bearer " + accessToken);
    const std::string body = request.dump(-1, ' ', false, json::error_handler_t::replace);
    httplib::Result result = connection->Post(("/v1/" + operation).c_str(), headers, body, "application/json");
    if (!result) return Unreachable(httplib::to_string(result.error()));
    GiveBack(std::move(connection));
    json answer = json::parse(result->body, nullptr, false);
    if (!answer.is_object() || !answer.contains("status") || !answer["status"].is_string()) {
        return backend::Reply::Error(std::to_string(result->status), "the server answered " + std::to_string(result->status));
    }
    backend::Reply reply{answer["status"].get<std::string>(), answer.value("message", ""), json::object()};
    if (answer.contains("body") && answer["body"].is_object()) reply.body = std::move(answer["body"]);
    return reply;
}

std::unique_ptr<httplib::Client> HttpLink::TakeConnection() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    auto connection = std::make_unique<httplib::Client>(host_, port_);
    connection->set_keep_alive(true);
    connection->set_connection_timeout(3, 0);
    connection->set_read_timeout(15, 0);
    connection->set_write_timeout(5, 0);
    return connection;
}

void HttpLink::GiveBack(std::unique_ptr<httplib::Client> connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(connection));
}

}  // namespace platform
