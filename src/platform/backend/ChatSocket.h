#pragma once
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// The chat push of a pawstreet-server: while open, a thread of its own keeps a WebSocket to
// GET /v1/chat (reconnecting after a second when it drops, with the latest access token) and
// collects the events the server sends. Nothing is lost between two TakeEvents().
class ChatSocket {
public:
    ChatSocket(std::string host, uint16_t port);
    ~ChatSocket();

    void Open(const std::string& accessToken);
    void Refresh(const std::string& accessToken);  // used from the next connection on
    void Close();
    nlohmann::json TakeEvents();  // the events received since the last call, oldest first

private:
    void Run();
    bool ReadUntilClosed(const std::string& token);
    void CutOpenSocket();

    const std::string host_;
    const uint16_t port_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::string token_;
    nlohmann::json events_ = nlohmann::json::array();
    int socketFd_ = -1;  // the open socket, so Close() can cut a blocking read short; under mutex_
    std::thread thread_;
};

}  // namespace platform
