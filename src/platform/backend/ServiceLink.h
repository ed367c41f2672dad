#pragma once
#include "backend/Reply.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace platform {

// How a backend client reaches the service: one call of an operation with the caller's access
// token, answered with the service's reply (or a transport failure as a reply of its own). Any
// thread may call; calls from one thread arrive in the order they were made.
class ServiceLink {
public:
    virtual ~ServiceLink() = default;

    virtual backend::Reply Call(const std::string& operation, const nlohmann::json& request,
                                const std::string& accessToken) = 0;
    // UTC microseconds on the clock the service answers by.
    virtual int64_t Now() = 0;
    // Moves the service clock; false when it is not this client's to move.
    virtual bool MoveClock(int64_t micros) = 0;
    // True when a PollChat with this token had nothing to deliver and was answered without a
    // call (the service noted the poll); false when the call must be made.
    virtual bool PollChatIfQuiet(const std::string& /*accessToken*/) { return false; }
};

}  // namespace platform
