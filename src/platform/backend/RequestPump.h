#pragma once
#include "platform/backend/BackendClient.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

enum class DeliveryMode {
    // Requests run on a worker thread as soon as they are made (the window).
    Worker,
    // Requests wait in a queue and run, in order, at the next Poll() once their added latency
    // has passed on the client's clock: a headless script's outcome never depends on how fast
    // the machine is (headless runs and tests).
    Deterministic,
};

// Carries requests to the service and replies back to their handlers. Its rules:
//  - every request reaches the service in the order it was made, blocking ones included (a
//    blocking call first lets every earlier request run), so a later write never lands first;
//  - handlers run only inside Poll(), on the thread that polls, in the order the requests were
//    made; a request a handler makes without added latency is answered by the same Poll(),
//    after every earlier one, so a chain of replies costs no frame per link (a Poll() delivers
//    at most kMaxRepliesPerPoll replies and, in worker mode, waits at most kChainWait, so a
//    handler that asks again at once cannot hold the frame);
//  - requests still queued when the pump is destroyed are sent, and their handlers dropped.
class RequestPump {
public:
    using Execute = std::function<BackendReply()>;

    RequestPump(DeliveryMode mode, std::function<int64_t()> clockMicros, std::function<int64_t()> latencyMicros);
    ~RequestPump();
    RequestPump(const RequestPump&) = delete;
    RequestPump& operator=(const RequestPump&) = delete;

    static constexpr int kMaxRepliesPerPoll = 256;
    static constexpr std::chrono::milliseconds kChainWait{4};

    void Submit(Execute execute, ReplyHandler handler);
    BackendReply RunInOrder(Execute execute);
    void Poll();

private:
    struct Job {
        Execute execute;
        ReplyHandler handler;
        int64_t readyAt = 0;
        std::optional<BackendReply> reply;
        std::shared_ptr<std::promise<BackendReply>> waiter;  // a blocking call, worker mode
    };

    void PollQueue();
    void PollWorker();
    void WorkerLoop();

    const DeliveryMode mode_;
    std::function<int64_t()> clock_;
    std::function<int64_t()> latency_;
    bool polling_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answeredOne_;  // worker: a reply is waiting, or nothing is in flight
    std::deque<Job> queue_;  // deterministic: every request not yet handed to its handler
    std::vector<std::pair<ReplyHandler, BackendReply>> answered_;  // worker: waiting for Poll()
    int inFlight_ = 0;  // worker: requests with a handler, not yet answered
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
