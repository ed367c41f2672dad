#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

// What the server counts for GET /metrics, in the Prometheus text format: requests by operation
// and status code, their latency as a histogram per operation, open connections and chat members.
// Any thread may record.
class ServerMetrics {
public:
    void RecordRequest(const std::string& operation, int status, double seconds);
    void ConnectionOpened() { ++connections_; }
    void ConnectionClosed() { --connections_; }
    void ChatMemberJoined() { ++chatMembers_; }
    void ChatMemberLeft() { --chatMembers_; }
    void RecordRefusal(const std::string& reason);

    std::string PrometheusText() const;

private:
    static constexpr std::array<double, 11> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                        0.1,   0.25,   0.5,   1.0,  2.5};
    struct Histogram {
        std::array<uint64_t, kBuckets.size()> counts{};
        uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, uint64_t> requests_;
    std::map<std::string, Histogram> latency_;
    std::map<std::string, uint64_t> refusals_;
    std::atomic<int64_t> connections_{0};
    std::atomic<int64_t> chatMembers_{0};
};

}  // namespace server
