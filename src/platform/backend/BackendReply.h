#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace platform {

// One answer of the backend: a status code as text ("200", "401", "409", "428", "500", "503"
// ...), a message, and a JSON body whose rows and values use the typed notation ("S", "N", "L",
// "M", "BOOL"). A default-constructed reply is the empty reply: no status, not a success.
// The client takes sign-in tokens out of the body before anyone sees a reply, so neither the
// body nor the text form ever holds a secret.
// The status of a read that found the player's stored row damaged: asking again cannot help.
inline constexpr const char* kDamagedRowStatus = "422";

class BackendReply {
public:
    BackendReply() = default;
    BackendReply(std::string statusCode, std::string message, nlohmann::json body);

    const std::string& StatusCode() const { return statusCode_; }
    const std::string& Message() const { return message_; }
    const nlohmann::json& Body() const { return body_; }
    // The body moved out, for a handler that keeps a large one (a chart): a copy of the tree
    // costs half of parsing it. The reply's body is then empty.
    nlohmann::json TakeBody() { return std::exchange(body_, nlohmann::json::object()); }
    bool IsSuccess() const;

    // "StatusCode : 409 / Message : that nickname is taken / Body : {}" — for logs.
    std::string ToString() const;

private:
    std::string statusCode_;
    std::string message_;
    nlohmann::json body_ = nlohmann::json::object();
};

}  // namespace platform
