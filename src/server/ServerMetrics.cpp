/*
 * Tallies requests, latencies and refusals in maps behind one mutex and renders them as text on
 * demand. RecordRequest and RecordRefusal add to the maps, where a label's first use creates its
 * entry at zero. PrometheusText reads them under the same lock and adds the two gauges, which are
 * atomics counted outside it.
 */
#include "server/ServerMetrics.h"

#include <sstream>

namespace server {

void ServerMetrics::RecordRequest(const std::string& operation, int status, double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++requests_[{operation, status}];
    Histogram& histogram = latency_[operation];
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        // Buckets are cumulative, so the loop does not stop at the first match: 0.03 s raises the
        // six from 0.05 to 2.5. A request of 3 s raises none and shows only in count and sum.
        if (seconds <= kBuckets[i]) ++histogram.counts[i];
    }
    ++histogram.count;
    histogram.sum += seconds;
}

void ServerMetrics::RecordRefusal(const std::string& reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++refusals_[reason];
}

std::string ServerMetrics::PrometheusText() const {
    std::ostringstream out;
    // Held for the whole text, so a histogram's buckets, sum and count come from the same moment.
    std::lock_guard<std::mutex> lock(mutex_);
    out << "# HELP pawstreet_requests_total Requests answered, by operation and status code.\n"
        << "# TYPE pawstreet_requests_total counter\n";
    for (const auto& [key, count] : requests_) {
        out << "pawstreet_requests_total{operation=\"" << key.first << "\",code=\"" << key.second << "\"} " << count
            << "\n";
    }
    out << "# HELP pawstreet_request_duration_seconds Time from a whole request to its answer.\n"
        << "# TYPE pawstreet_request_duration_seconds histogram\n";
    for (const auto& [operation, histogram] : latency_) {
        for (size_t i = 0; i < kBuckets.size(); ++i) {
            out << "pawstreet_request_duration_seconds_bucket{operation=\"" << operation << "\",le=\"" << kBuckets[i]
                << "\"} " << histogram.counts[i] << "\n";
        }
        // The +Inf bucket is the total by definition, so `count` serves for both and needs no slot
        // in kBuckets.
        out << "pawstreet_request_duration_seconds_bucket{operation=\"" << operation << "\",le=\"+Inf\"} "
            << histogram.count << "\n"
            << "pawstreet_request_duration_seconds_sum{operation=\"" << operation << "\"} " << histogram.sum << "\n"
            << "pawstreet_request_duration_seconds_count{operation=\"" << operation << "\"} " << histogram.count
            << "\n";
    }
    out << "# HELP pawstreet_refusals_total Requests and connections refused by a limit.\n"
        << "# TYPE pawstreet_refusals_total counter\n";
    for (const auto& [reason, count] : refusals_) {
        out << "pawstreet_refusals_total{reason=\"" << reason << "\"} " << count << "\n";
    }
    out << "# HELP pawstreet_connections Open client connections.\n# TYPE pawstreet_connections gauge\n"
        << "pawstreet_connections " << connections_.load() << "\n"
        << "# HELP pawstreet_chat_members Players connected to the chat push.\n# TYPE pawstreet_chat_members gauge\n"
        << "pawstreet_chat_members " << chatMembers_.load() << "\n";
    return out.str();
}

}  // namespace server
