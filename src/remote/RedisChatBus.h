#pragma once
#include "backend/ChatBus.h"
#include "remote/RedisConnection.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

struct redisContext;

namespace backend {

// The chat bus on Redis pub/sub: every node publishes its notes on one channel and subscribes to
// it on a connection of its own, read by a thread that queues what other nodes sent. Each note
// carries the sending node's random id, so a node skips its own. The subscriber reconnects by
// itself after Redis restarts (notes sent meanwhile are lost, as pub/sub promises no more).
class RedisChatBus : public ChatBus {
public:
    explicit RedisChatBus(const std::string& url);  // redis://host:port[/namespace]
    ~RedisChatBus() override;

    void Publish(const nlohmann::json& note) override;
    std::vector<nlohmann::json> Received() override;

    bool IsListening() const override { return listening_; }

private:
    void Listen();

    RedisConnection publisher_;
    std::mutex publishMutex_;
    std::string url_;
    std::string channel_;
    uint64_t nodeId_;

    std::atomic<bool> stopping_{false};
    std::atomic<bool> listening_{false};
    std::mutex subscriberMutex_;
    redisContext* subscriber_ = nullptr;  // owned by the thread; shut down to wake it
    std::mutex queueMutex_;
    std::deque<nlohmann::json> queue_;
    std::thread listener_;
};

}  // namespace backend
