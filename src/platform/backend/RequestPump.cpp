#include "platform/backend/RequestPump.h"

#include <limits>

#include <chrono>

namespace platform {

RequestPump::RequestPump(DeliveryMode mode, std::function<int64_t()> clockMicros,
                         std::function<int64_t()> latencyMicros)
    : mode_(mode), clock_(std::move(clockMicros)), latency_(std::move(latencyMicros)) {
    if (mode_ == DeliveryMode::Worker) worker_ = std::thread([this] { WorkerLoop(); });
}

RequestPump::~RequestPump() {
    if (mode_ == DeliveryMode::Worker) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
        return;
    }
    for (auto& job : queue_) {
        if (!job.reply) job.execute();
    }
}

void RequestPump::Submit(Execute execute, ReplyHandler handler) {
    Job job{std::move(execute), std::move(handler), 0, std::nullopt, nullptr};
    std::lock_guard<std::mutex> lock(mutex_);
    // Without added latency a request runs at the next poll whatever the clock does: a clock set
    // back (a device clock behind the service's) must not hold every reply up until it catches up.
    if (mode_ == DeliveryMode::Deterministic) {
        const int64_t latency = latency_();
        job.readyAt = latency > 0 ? clock_() + latency : std::numeric_limits<int64_t>::min();
    }
    if (mode_ == DeliveryMode::Worker) ++inFlight_;
    queue_.push_back(std::move(job));
    wake_.notify_all();
}

BackendReply RequestPump::RunInOrder(Execute execute) {
    if (mode_ == DeliveryMode::Deterministic) {
        // Earlier requests reach the service first; their handlers still wait for Poll().
        for (auto& job : queue_) {
            if (!job.reply) job.reply = job.execute();
        }
        return execute();
    }
    auto waiter = std::make_shared<std::promise<BackendReply>>();
    auto answer = waiter->get_future();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Job{std::move(execute), nullptr, 0, std::nullopt, waiter});
    }
    wake_.notify_all();
    return answer.get();
}

void RequestPump::Poll() {
    if (polling_) return;  // a handler that polls again waits for the next frame
    polling_ = true;
    if (mode_ == DeliveryMode::Worker) {
        PollWorker();
    } else {
        PollQueue();
    }
    polling_ = false;
}

void RequestPump::PollQueue() {
    // Handlers may queue new requests behind the ones they answer; those are ready at once
    // unless latency is added, and then run in this same Poll().
    for (int delivered = 0; delivered < kMaxRepliesPerPoll && !queue_.empty() && queue_.front().readyAt <= clock_();
         ++delivered) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        if (!job.reply) job.reply = job.execute();
        if (job.handler) job.handler(*job.reply);
    }
}

void RequestPump::PollWorker() {
    const auto deadline = std::chrono::steady_clock::now() + kChainWait;
    int delivered = 0;
    while (delivered < kMaxRepliesPerPoll) {
        std::vector<std::pair<ReplyHandler, BackendReply>> answered;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (answered_.empty()) {
                // Requests still on the worker (often made by the handlers just run) are waited
                // for briefly; with latency added they are left for a later frame.
                if (inFlight_ == 0 || latency_() > 0) break;
                if (!answeredOne_.wait_until(lock, deadline, [this] { return !answered_.empty() || inFlight_ == 0; })) break;
            }
            answered.swap(answered_);
        }
        for (auto& [handler, reply] : answered) {
            if (handler) handler(reply);
            ++delivered;
        }
    }
}

void RequestPump::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything has been sent
        Job job = std::move(queue_.front());
        queue_.pop_front();
        bool stopping = stopping_;
        lock.unlock();
        int64_t latency = latency_();
        if (latency > 0 && !stopping) std::this_thread::sleep_for(std::chrono::microseconds(latency));
        BackendReply reply = job.execute();
        lock.lock();
        if (job.waiter) {
            job.waiter->set_value(std::move(reply));
        } else {
            --inFlight_;
            if (!stopping_) answered_.emplace_back(std::move(job.handler), std::move(reply));
            answeredOne_.notify_all();
        }
    }
}

}  // namespace platform
