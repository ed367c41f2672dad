/*
 * Sends commands to one Redis server over a hiredis connection that is opened on first use. Each
 * call takes the connection from Context(), which keeps a healthy one or dials again, then queues
 * its commands and reads one reply for each in the same order. A transport failure drops the
 * connection, so the next call starts afresh, while an error reply leaves it open. Nothing here
 * locks, so RedisRankIndex holds a mutex of its own around its calls.
 */
#include "remote/RedisConnection.h"

#include <hiredis.h>

#include <sys/time.h>

namespace backend {

namespace {

constexpr int kTimeoutSeconds = 2;

void AppendCommand(redisContext* context, const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& argument : arguments) {
        argv.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    // hiredis formats the command into its output buffer before this returns, so the pointers need
    // to live no longer than the call.
    redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
}

}  // namespace

RedisAddress ParseRedisUrl(const std::string& url) {
    const std::string scheme = "redis://";
    if (url.rfind(scheme, 0) != 0) throw RedisError("not a redis:// URL: " + url);
    RedisAddress address;
    std::string rest = url.substr(scheme.size());
    if (auto slash = rest.find('/'); slash != std::string::npos) {
        std::string name = rest.substr(slash + 1);
        rest.resize(slash);
        if (!name.empty()) address.keyNamespace = name;
    }
    auto colon = rest.rfind(':');
    address.host = colon == std::string::npos ? rest : rest.substr(0, colon);
    if (colon != std::string::npos) {
        try {
            address.port = std::stoi(rest.substr(colon + 1));
        } catch (const std::exception&) {
            throw RedisError("bad port in " + url);
        }
    }
    if (address.host.empty() || address.port < 1 || address.port > 65535) throw RedisError("bad host or port in " + url);
    return address;
}

RedisConnection::RedisConnection(std::string url) : url_(std::move(url)), address_(ParseRedisUrl(url_)) {}

RedisConnection::~RedisConnection() { Drop(); }

void RedisConnection::Drop() {
    if (context_) redisFree(context_);
    context_ = nullptr;
}

redisContext* RedisConnection::Context() {
    if (context_ && context_->err == 0) return context_;
    // hiredis does not clear err on a failed context, so it has to be replaced rather than used
    // again.
    Drop();
    timeval timeout{kTimeoutSeconds, 0};
    context_ = redisConnectWithTimeout(address_.host.c_str(), address_.port, timeout);
    if (!context_ || context_->err) {
        // The reason is copied first because Drop() frees the context that holds it.
        std::string why = context_ ? context_->errstr : "out of memory";
        Drop();
        throw RedisError("cannot reach Redis at " + url_ + ": " + why);
    }
    redisSetTimeout(context_, timeout);
    return context_;
}

std::vector<RedisReplyPtr> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
    redisContext* context = Context();
    for (const auto& command : commands) AppendCommand(context, command);
    std::vector<RedisReplyPtr> replies;
    std::string error;
    // Reading goes on after an error reply: a reply left unread would be taken for the answer to
    // the next call.
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context, &raw) != REDIS_OK || !raw) {
            std::string why = context->errstr;
            Drop();
            throw RedisError("Redis at " + url_ + " failed: " + why);
        }
        RedisReplyPtr reply(static_cast<redisReply*>(raw), freeReplyObject);
        if (reply->type == REDIS_REPLY_ERROR && error.empty()) error = std::string(reply->str, reply->len);
        replies.push_back(std::move(reply));
    }
    // Only the first error is reported, and the other commands of the batch may still have taken
    // effect.
    if (!error.empty()) throw RedisError("Redis refused a command: " + error);
    return replies;
}

RedisReplyPtr RedisConnection::Command(const std::vector<std::string>& arguments) {
    return std::move(Pipeline({arguments}).front());
}

}  // namespace backend
