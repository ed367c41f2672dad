#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

namespace backend {

class RedisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// redis://host:port[/namespace]: the namespace (default "pawstreet") starts every key, so that
// several games or test runs can share one server. Throws RedisError for anything else.
struct RedisAddress {
    std::string host;
    int port = 6379;
    std::string keyNamespace = "pawstreet";
};
RedisAddress ParseRedisUrl(const std::string& url);

// A reply of Redis, owned (hiredis frees it with its elements).
using RedisReplyPtr = std::unique_ptr<redisReply, void (*)(void*)>;

// One blocking connection to a Redis server named by a redis://host:port URL. Commands go as
// argument vectors, never as formatted text, so no value can change a command. A connection that
// failed is opened again by the next command.
class RedisConnection {
public:
    explicit RedisConnection(std::string url);  // connects lazily
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Throws RedisError when the server cannot be reached or answers an error.
    RedisReplyPtr Command(const std::vector<std::string>& arguments);
    // Sends every command first, then reads every reply: one round trip for a batch.
    std::vector<RedisReplyPtr> Pipeline(const std::vector<std::vector<std::string>>& commands);

    const RedisAddress& Address() const { return address_; }

private:
    redisContext* Context();
    void Drop();

    std::string url_;
    RedisAddress address_;
    redisContext* context_ = nullptr;
};

}  // namespace backend
