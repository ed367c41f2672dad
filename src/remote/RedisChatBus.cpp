#include "remote/RedisChatBus.h"

#include <hiredis.h>

#include <chrono>
#include <random>
#include <sys/socket.h>

namespace backend {

namespace {

// A queue that no one drains (a node whose chat is idle) must not grow without end.
constexpr size_t kMaxQueuedNotes = 4096;

}  // namespace

RedisChatBus::RedisChatBus(const std::string& url)
    : publisher_(url), url_(url), channel_(publisher_.Address().keyNamespace + ":chat"), nodeId_(std::random_device{}()) {
    nodeId_ = (nodeId_ << 32) ^ std::random_device{}();
    listener_ = std::thread([this] { Listen(); });
}

RedisChatBus::~RedisChatBus() {
    stopping_ = true;
    {
        std::lock_guard<std::mutex> lock(subscriberMutex_);
        if (subscriber_) ::shutdown(subscriber_->fd, SHUT_RDWR);  // wakes the blocked read
    }
    listener_.join();
}

void RedisChatBus::Publish(const nlohmann::json& note) {
    nlohmann::json sent = note;
    sent["node"] = nodeId_;
    std::lock_guard<std::mutex> lock(publishMutex_);
    publisher_.Command({"PUBLISH", channel_, sent.dump()});
}

std::vector<nlohmann::json> RedisChatBus::Received() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    std::vector<nlohmann::json> notes(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    return notes;
}

void RedisChatBus::Listen() {
    const RedisAddress& address = publisher_.Address();
    while (!stopping_) {
        timeval timeout{2, 0};
        redisContext* context = redisConnectWithTimeout(address.host.c_str(), address.port, timeout);
        if (context && !context->err) {
            timeval forever{0, 0};
            redisSetTimeout(context, forever);  // a quiet channel is not a failure
            {
                std::lock_guard<std::mutex> lock(subscriberMutex_);
                subscriber_ = context;
            }
            void* raw = redisCommand(context, "SUBSCRIBE %b", channel_.data(), channel_.size());
            if (raw) {
                freeReplyObject(raw);
                listening_ = true;
                while (!stopping_ && redisGetReply(context, &raw) == REDIS_OK && raw) {
                    auto* reply = static_cast<redisReply*>(raw);
                    if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 3 &&
                        reply->element[2]->type == REDIS_REPLY_STRING) {
                        auto note = nlohmann::json::parse(
                            std::string(reply->element[2]->str, reply->element[2]->len), nullptr, false);
                        if (note.is_object() && note.value("node", uint64_t{0}) != nodeId_) {
                            std::lock_guard<std::mutex> lock(queueMutex_);
                            if (queue_.size() >= kMaxQueuedNotes) queue_.pop_front();
                            queue_.push_back(std::move(note));
                        }
                    }
                    freeReplyObject(raw);
                }
                listening_ = false;
            }
            std::lock_guard<std::mutex> lock(subscriberMutex_);
            subscriber_ = nullptr;
        }
        if (context) redisFree(context);
        for (int i = 0; i < 10 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace backend
