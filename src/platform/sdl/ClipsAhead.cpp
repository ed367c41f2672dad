/*
 * A thread walks the ordered keys while Take serves callers. Both claim a clip by changing its
 * slot's state under the mutex, and whoever claims it runs make_ with the mutex released, so a
 * long synthesis holds up nobody after another clip.
 */
#include "platform/sdl/ClipsAhead.h"

namespace sdl {

ClipsAhead::ClipsAhead(std::vector<Key> order, std::function<Bytes(const Key&)> make)
    : order_(std::move(order)), make_(std::move(make)) {
    // Every slot exists before the thread starts, so later lookups insert nothing; a key listed
    // twice shares one slot.
    for (const Key& key : order_) slots_[key];
    thread_ = std::thread([this] { MakeInOrder(); });
}

ClipsAhead::~ClipsAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The mutex is free again here, as the thread needs it to see stopping_.
    thread_.join();
}

void ClipsAhead::MakeInOrder() {
    for (const Key& key : order_) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
            Slot& slot = slots_[key];
            if (slot.state != State::Waiting) continue;  // the main thread got there first
            slot.state = State::Making;
        }
        Bytes bytes = make_(key);
        {
            const std::lock_guard lock(mutex_);
            Slot& slot = slots_[key];
            slot.bytes = std::move(bytes);
            slot.state = State::Made;
        }
        made_.notify_all();
    }
}

std::optional<ClipsAhead::Bytes> ClipsAhead::Take(const Key& key) {
    std::unique_lock lock(mutex_);
    const auto found = slots_.find(key);
    if (found == slots_.end()) return std::nullopt;
    Slot& slot = found->second;
    if (slot.state == State::Waiting) {
        slot.state = State::Taken;
        lock.unlock();
        return make_(key);
    }
    // The signal may be for another clip, so the state is checked again.
    made_.wait(lock, [&] { return slot.state != State::Making; });
    if (slot.state == State::Taken) return std::nullopt;
    slot.state = State::Taken;
    return std::move(slot.bytes);
}

}  // namespace sdl
