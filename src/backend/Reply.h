#pragma once
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace backend {

// What every operation answers: a status code as text ("200", "401", ...), a message for people
// and a JSON body. Bodies never hold secrets except the tokens of a sign-in, which the client
// takes out before anyone else sees the reply.
struct Reply {
    std::string status;
    std::string message;
    nlohmann::json body = nlohmann::json::object();

    bool IsSuccess() const { return status.size() == 3 && status[0] == '2'; }

    static Reply Ok(nlohmann::json body = nlohmann::json::object()) { return {"200", "", std::move(body)}; }
    static Reply Error(std::string status, std::string message) {
        return {std::move(status), std::move(message), nlohmann::json::object()};
    }
};

// Thrown inside the service to refuse a request; the dispatcher turns it into an error reply
// after the open transaction (if any) has rolled back. It never leaves the service.
class RequestError : public std::runtime_error {
public:
    RequestError(std::string status, const std::string& message)
        : std::runtime_error(message), status_(std::move(status)) {}
    const std::string& status() const { return status_; }

private:
    std::string status_;
};

}  // namespace backend
