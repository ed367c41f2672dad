#pragma once
#include "backend/Service.h"
#include "server/RateLimiter.h"
#include "server/ServerMetrics.h"
#include "server/ServerOptions.h"

#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace server {

// Open connections per source address; a slot is held for as long as its connection lives.
class ConnectionCounter {
public:
    class Slot {
    public:
        Slot(ConnectionCounter* counter, std::string source) : counter_(counter), source_(std::move(source)) {}
        Slot(Slot&& other) noexcept : counter_(other.counter_), source_(std::move(other.source_)) { other.counter_ = nullptr; }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        Slot& operator=(Slot&&) = delete;
        ~Slot() {
            if (counter_) counter_->Release(source_);
        }
        const std::string& source() const { return source_; }

    private:
        ConnectionCounter* counter_;
        std::string source_;
    };

    // Nothing when `source` already holds `max` connections.
    std::unique_ptr<Slot> Take(const std::string& source, int max);

private:
    void Release(const std::string& source);
    std::mutex mutex_;
    std::map<std::string, int> open_;
};

// What every connection of one server shares.
struct ServerContext {
    ServerContext(std::shared_ptr<backend::Service> service, ServerOptions options);

    // A request counts as in flight from its dispatch until its answer is written; shutdown
    // waits for everything in flight, so no acknowledged write is cut off.
    void Begin() { ++inFlight; }
    void Done() { --inFlight; }

    std::shared_ptr<backend::Service> service;
    const ServerOptions options;
    boost::asio::thread_pool work;
    ServerMetrics metrics;
    RateLimiter sourceRate;
    RateLimiter accountRate;
    RateLimiter chatRate;
    RateLimiter failedLoginRate;  // spent by each refused custom login, by source
    ConnectionCounter connections;
    std::atomic<int> inFlight{0};
    std::atomic<bool> draining{false};
};

}  // namespace server
