/*
 * Makes clips on one worker thread, moving each key through Queued, Making, Made and Taken under a
 * single mutex. Ask queues a key, MakeAsAsked makes it, and TakeIfMade or Take hands the bytes out
 * once. Slots are not erased, so a taken key is not made again.
 */
#include "platform/sdl/ClipMaker.h"

namespace sdl {

ClipMaker::ClipMaker(std::function<Bytes(const Key&)> make) : make_(std::move(make)) {
    thread_ = std::thread([this] { MakeAsAsked(); });
}

ClipMaker::~ClipMaker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Waits for a clip in progress; those still queued are dropped.
    thread_.join();
}

void ClipMaker::Ask(const Key& key) {
    {
        const std::lock_guard lock(mutex_);
        // A key already known, in whatever state, is not queued twice.
        if (!slots_.try_emplace(key).second) return;
        queue_.push_back(key);
    }
    changed_.notify_all();
}

void ClipMaker::MakeAsAsked() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const Key key = queue_.front();
        queue_.pop_front();
        Slot& slot = slots_[key];
        if (slot.state != State::Queued) continue;  // taken by the asker meanwhile
        slot.state = State::Making;
        // Synthesis runs unlocked, so the game can ask and poll meanwhile.
        lock.unlock();
        Bytes bytes = make_(key);
        lock.lock();
        slot.bytes = std::move(bytes);  // map nodes stay where they are
        slot.state = State::Made;
        changed_.notify_all();
    }
}

std::optional<ClipMaker::Bytes> ClipMaker::TakeIfMade(const Key& key) {
    const std::lock_guard lock(mutex_);
    const auto found = slots_.find(key);
    if (found == slots_.end() || found->second.state != State::Made) return std::nullopt;
    found->second.state = State::Taken;
    return std::move(found->second.bytes);
}

std::optional<ClipMaker::Bytes> ClipMaker::Take(const Key& key) {
    std::unique_lock lock(mutex_);
    Slot& slot = slots_[key];  // a clip never asked for is made here
    if (slot.state == State::Queued) {
        // Claimed before unlocking, so the worker skips this key when it reaches it.
        slot.state = State::Taken;
        lock.unlock();
        return make_(key);
    }
    changed_.wait(lock, [&] { return slot.state != State::Making; });
    if (slot.state == State::Taken) return std::nullopt;
    slot.state = State::Taken;
    return std::move(slot.bytes);
}

}  // namespace sdl
