#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

// What a stranger may send before the server refuses it.
struct ServerLimits {
    size_t maxBodyBytes = 1024 * 1024;      // 413 above it
    size_t maxHeaderBytes = 16 * 1024;      // 431 above it
    std::chrono::milliseconds requestTimeout{10000};  // from a request's first byte to its last
    std::chrono::milliseconds idleTimeout{60000};     // a kept-alive connection with no request
    int maxConnectionsPerSource = 256;
    double requestsPerSecondPerSource = 500, requestBurstPerSource = 1000;
    double requestsPerSecondPerAccount = 20, requestBurstPerAccount = 60;
    double chatMessagesPerSecond = 1, chatMessageBurst = 5;
    // Wrong passwords from one source, over every login id it tries: the service locks one id
    // after a few; this stops a source guessing across many.
    double failedLoginsPerSecondPerSource = 1.0 / 60, failedLoginBurstPerSource = 20;
    std::chrono::milliseconds chatPushInterval{200};  // how soon a chat event reaches a member
    std::chrono::milliseconds drainTimeout{10000};    // shutdown waits this long for answers in flight
};

struct ServerOptions {
    std::string address = "127.0.0.1";
    uint16_t port = 8787;  // 0: any free port (tests); Port() tells which
    int ioThreads = 1;     // threads that run the sockets
    // Threads that run the service (storage, password hashing): two at least, so that one commits
    // a unit of calls while another takes the next calls in.
    int workThreads = 2;
    // Federation ID tokens must name this audience (see DeviceToken.h).
    std::string audience = "pawstreet";
    ServerLimits limits;
};

}  // namespace server
