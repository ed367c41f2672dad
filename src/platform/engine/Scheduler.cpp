/*
 * Runs coroutine routines and delayed calls out of slot tables, with queues that refer to a slot
 * by index and generation. A routine passes through Resume, which runs it to its next wait, and
 * File, which puts it in the timer heap or one of two lists until RunRoutines picks it up again.
 * Stopping only marks the slot; DestroyStopped later frees frame and slot. Delayed calls take a
 * similar path through Invoke, RunInvocations and FreeInvoke. Both passes borrow ready_ and
 * deferred_ and leave them empty.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

// Rounds to the nearest microsecond: 0.25 gives 250000, and a negative time gives 0.
Micros SecondsToMicros(double seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    return static_cast<Micros>(std::llround(seconds * 1e6));
}

// --- the heap of timers, earliest due first, ties in filing order

namespace {
// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest timer there. On equal due times the lower seq comes out first.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
}  // namespace

void Scheduler::TimerHeap::Push(const Timer& t) {
    items_.push_back(t);
    std::push_heap(items_.begin(), items_.end(), [](const Timer& a, const Timer& b) { return Later(a, b); });
}

void Scheduler::TimerHeap::Pop() {
    std::pop_heap(items_.begin(), items_.end(), [](const Timer& a, const Timer& b) { return Later(a, b); });
    items_.pop_back();
}

template <class Dead>
void Scheduler::TimerHeap::RemoveIf(Dead dead) {
    std::erase_if(items_, dead);
    // Erasing breaks the heap order, so it is rebuilt. The survivors still pop in the same order,
    // because due and seq together rank them without ties.
    std::make_heap(items_.begin(), items_.end(), [](const Timer& a, const Timer& b) { return Later(a, b); });
}

Scheduler::Scheduler() = default;

// Coroutine handles do not free their frames by themselves, so Clear has to destroy them.
Scheduler::~Scheduler() { Clear(); }

// --- routines

void Scheduler::Start(Behaviour& owner, std::string name, Routine routine) {
    if (clearing_) return;  // the scene is going away; the routine never runs
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    std::uint32_t slot;
    // DestroyStopped has already raised a reused slot's generation, so queue entries left by its
    // last routine do not match the new one.
    if (!freeRoutines_.empty()) {
        slot = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineSlot& s = routines_[slot];
    s.handle = handle;
    s.owner = &owner;
    s.name = std::move(name);
    // Counted before the first resume, because a routine that finishes without waiting is
    // subtracted again inside Resume.
    ++liveRoutines_;
    Resume(slot);
}

void Scheduler::Resume(std::uint32_t slot) {
    Routine::Handle handle = routines_[slot].handle;
    // While the state is Running, a stop only sets a flag, so the frame stays alive until resume()
    // returns.
    routines_[slot].state = RoutineState::Running;
    auto& promise = handle.promise();
    // Clears the previous wait, so a routine that suspends without recording a new one is filed
    // for the next frame.
    promise.wait = Routine::WaitKind::None;
    promise.until = nullptr;

    handle.resume();

    RoutineSlot& s = routines_[slot];  // the vector may have grown meanwhile
    if (promise.error) {
        try {
            std::rethrow_exception(std::exchange(promise.error, nullptr));
        } catch (const std::exception& e) {
            Debug::LogError("routine " + s.name + " ended by an exception: " + e.what());
        } catch (...) {
            Debug::LogError("routine " + s.name + " ended by an exception");
        }
    }
    if (s.stopRequested || handle.done()) {
        // MarkStopped has already lowered the count if a stop was requested; only a natural end
        // lowers it here.
        if (!s.stopRequested) --liveRoutines_;
        s.stopRequested = false;
        s.state = RoutineState::Stopped;
        stopped_.push_back(slot);
        return;
    }
    File(slot);
}

void Scheduler::File(std::uint32_t slot) {
    RoutineSlot& s = routines_[slot];
    s.state = RoutineState::Sleeping;
    const auto& promise = s.handle.promise();
    const Waiter w{slot, s.generation, Time::frameCount()};
    switch (promise.wait) {
        case Routine::WaitKind::Time:
            // A wait of 500000 filed at time 1000000 is due at 1500000.
            sleeping_.Push({Time::timeMicros() + promise.waitMicros, seq_++, slot, s.generation, w.frame});
            break;
        case Routine::WaitKind::Until:
            untils_.push_back(w);
            break;
        case Routine::WaitKind::NextFrame:
        case Routine::WaitKind::None:
            nextFrame_.push_back(w);
            break;
    }
}

// Lowers the live count once per routine: a second stop finds stopRequested set or the state
// already Stopped.
void Scheduler::MarkStopped(std::uint32_t slot) {
    RoutineSlot& s = routines_[slot];
    if (s.state == RoutineState::Running) {
        if (!s.stopRequested) --liveRoutines_;
        s.stopRequested = true;  // Resume files it as stopped when the frame yields
    } else if (s.state == RoutineState::Sleeping) {
        --liveRoutines_;
        // The timer stays in the heap and is dropped when it reaches the top or when the heaps are
        // compacted.
        if (s.handle.promise().wait == Routine::WaitKind::Time) ++staleTimers_;
        s.state = RoutineState::Stopped;
        stopped_.push_back(slot);
    }
}

// Stops every routine with this owner and name, not just the first.
void Scheduler::Stop(const Behaviour& owner, std::string_view name) {
    for (std::uint32_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == &owner && routines_[i].name == name) MarkStopped(i);
}

void Scheduler::StopAll(const Behaviour& owner) {
    for (std::uint32_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == &owner) MarkStopped(i);
}

int Scheduler::RunningCount(const Behaviour& owner, std::string_view name) const {
    int count = 0;
    for (const auto& s : routines_)
        if (s.owner == &owner && s.name == name &&
            (s.state == RoutineState::Sleeping || (s.state == RoutineState::Running && !s.stopRequested)))
            ++count;
    return count;
}

// The generation rules out a slot since given to another routine; the state rules out one that is
// stopped but not yet freed.
bool Scheduler::Waiting(const Waiter& w) const {
    const RoutineSlot& s = routines_[w.slot];
    return s.generation == w.generation && s.state == RoutineState::Sleeping;
}

// snapshot must be empty on entry, because the swap turns it into the new list.
void Scheduler::ResumeWaiters(std::vector<Waiter>& list, std::vector<Waiter>& snapshot, bool testPredicate) {
    const std::uint64_t frame = Time::frameCount();
    snapshot.swap(list);  // whatever gets filed while we resume lands in the (now empty) list
    std::size_t kept = 0;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        const Waiter w = snapshot[i];
        if (!Waiting(w)) continue;
        // An entry filed in frame 10 is resumed in frame 11 at the earliest. Writing it back in
        // place is possible because kept never passes i.
        if (w.frame >= frame) {
            snapshot[kept++] = w;
            continue;
        }
        if (testPredicate) {
            // The reference points into the coroutine frame, not into routines_, so it stays valid
            // if the predicate starts routines and the vector grows. A null predicate counts as
            // true.
            const auto& predicate = routines_[w.slot].handle.promise().until;
            const bool holds = !predicate || predicate();
            if (!holds) {
                if (Waiting(w)) snapshot[kept++] = w;
                continue;
            }
            if (!Waiting(w)) continue;  // the predicate stopped it
        }
        Resume(w.slot);
    }
    // Still-waiting entries keep their place ahead of those filed during this pass.
    snapshot.resize(kept);
    // With A, B and C waiting, if only B resumes and waits again, the new order is A, C, B.
    snapshot.insert(snapshot.end(), list.begin(), list.end());
    list.swap(snapshot);
    snapshot.clear();
}

void Scheduler::RunRoutines() {
    const Micros now = Time::timeMicros();
    const std::uint64_t frame = Time::frameCount();
    while (!sleeping_.Empty() && sleeping_.Top().due <= now) {
        const Timer t = sleeping_.Top();
        sleeping_.Pop();
        if (!Waiting({t.slot, t.generation, t.frame})) {
            if (staleTimers_ > 0) --staleTimers_;
            continue;
        }
        (t.frame >= frame ? deferred_ : ready_).push_back(t);
    }
    // Checked again because a routine resumed earlier in this loop may have stopped this one.
    for (std::size_t i = 0; i < ready_.size(); ++i)
        if (Waiting({ready_[i].slot, ready_[i].generation, ready_[i].frame})) Resume(ready_[i].slot);
    ready_.clear();
    // Put back only after the draining loop: a zero wait filed this frame is already due and would
    // be popped again without end.
    for (const Timer& t : deferred_) sleeping_.Push(t);
    deferred_.clear();

    ResumeWaiters(nextFrame_, waiterSnapshot_, false);
    ResumeWaiters(untils_, waiterSnapshot_, true);
    DestroyStopped();
}

void Scheduler::DestroyStopped() {
    // Destroying a frame runs its locals' destructors, which may stop further routines: the
    // list may grow while we walk it.
    for (std::size_t i = 0; i < stopped_.size(); ++i) {
        const std::uint32_t slot = stopped_[i];
        RoutineSlot& s = routines_[slot];
        if (s.state != RoutineState::Stopped) continue;
        // The slot is released in full before destroy(), because destructors in the frame may
        // start a routine that takes this slot or grows the vector, which would leave s dangling.
        Routine::Handle handle = std::exchange(s.handle, {});
        s.state = RoutineState::Free;
        s.owner = nullptr;
        s.name.clear();
        ++s.generation;
        freeRoutines_.push_back(slot);
        handle.destroy();
    }
    stopped_.clear();
    CompactHeapsIfStale();
}

// --- invocations

void Scheduler::Invoke(Behaviour& owner, std::string name, Micros delay, Micros period, std::function<void()> fn) {
    if (clearing_ || !fn) return;
    std::uint32_t slot;
    if (!freeInvokes_.empty()) {
        slot = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(invokes_.size());
        invokes_.emplace_back();
    }
    InvokeSlot& s = invokes_[slot];
    s.owner = &owner;
    s.name = std::move(name);
    s.fn = std::move(fn);
    // A negative delay counts as zero. Even then the call waits for a later frame, because its
    // timer carries the current frame number.
    s.next = Time::timeMicros() + std::max<Micros>(delay, 0);
    s.period = std::max<Micros>(period, 0);
    s.live = true;
    invokeTimers_.Push({s.next, seq_++, slot, s.generation, Time::frameCount()});
}

void Scheduler::FreeInvoke(std::uint32_t slot) {
    InvokeSlot& s = invokes_[slot];
    s.live = false;
    s.owner = nullptr;
    s.name.clear();
    s.fn = nullptr;
    // Makes a timer still in the heap for this slot fail the generation test.
    ++s.generation;
    freeInvokes_.push_back(slot);
}

void Scheduler::Cancel(const Behaviour& owner, std::string_view name) {
    for (std::uint32_t i = 0; i < invokes_.size(); ++i) {
        InvokeSlot& s = invokes_[i];
        if (!s.live || s.owner != &owner || s.name != name) continue;
        // With live cleared, a call that is firing now is not filed again after it returns.
        s.live = false;
        ++staleTimers_;
        if (!s.firing) FreeInvoke(i);  // a firing one is freed once its function returns
    }
}

void Scheduler::CancelAll(const Behaviour& owner) {
    for (std::uint32_t i = 0; i < invokes_.size(); ++i) {
        InvokeSlot& s = invokes_[i];
        if (!s.live || s.owner != &owner) continue;
        s.live = false;
        ++staleTimers_;
        if (!s.firing) FreeInvoke(i);
    }
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeSlot& s) { return s.live && s.owner == &owner && s.name == name; });
}

void Scheduler::RunInvocations() {
    const Micros now = Time::timeMicros();
    const std::uint64_t frame = Time::frameCount();
    while (!invokeTimers_.Empty() && invokeTimers_.Top().due <= now) {
        const Timer t = invokeTimers_.Top();
        invokeTimers_.Pop();
        const InvokeSlot& s = invokes_[t.slot];
        if (s.generation != t.generation || !s.live) {
            if (staleTimers_ > 0) --staleTimers_;
            continue;
        }
        (t.frame >= frame ? deferred_ : ready_).push_back(t);
    }
    for (std::size_t i = 0; i < ready_.size(); ++i) {
        const Timer t = ready_[i];
        InvokeSlot& s = invokes_[t.slot];  // deque: stays put while fn adds invocations
        // An earlier function in this pass may have cancelled this call, or its slot may already
        // hold another one.
        if (s.generation != t.generation || !s.live) continue;
        s.firing = true;
        s.fn();
        s.firing = false;
        if (!s.live || s.period == 0) {
            FreeInvoke(t.slot);
            continue;
        }
        // Steps from the planned time: with period 100000, a call planned for 1000000 that fires
        // at 1030000 is next due at 1100000.
        s.next += s.period;
        invokeTimers_.Push({s.next, seq_++, t.slot, s.generation, frame});
    }
    ready_.clear();
    for (const Timer& t : deferred_) invokeTimers_.Push(t);
    deferred_.clear();
}

void Scheduler::CompactHeapsIfStale() {
    // Compacts from 256 stale timers, once they make up at least half of both heaps: 300 of 600
    // qualifies, 256 of 600 does not.
    if (staleTimers_ < 256 || staleTimers_ * 2 < sleeping_.Size() + invokeTimers_.Size()) return;
    sleeping_.RemoveIf([&](const Timer& t) { return !Waiting({t.slot, t.generation, t.frame}); });
    invokeTimers_.RemoveIf([&](const Timer& t) {
        const InvokeSlot& s = invokes_[t.slot];
        return s.generation != t.generation || !s.live;
    });
    staleTimers_ = 0;
}

void Scheduler::Clear() {
    // Destructors run below may call Start or Invoke; the flag makes both refuse, so routines_
    // cannot grow during the loop.
    clearing_ = true;
    for (auto& s : routines_) {
        if (s.state == RoutineState::Free) continue;
        // Only reached outside any resume (teardown happens at the end of a frame).
        Routine::Handle handle = std::exchange(s.handle, {});
        s.state = RoutineState::Free;
        if (handle) handle.destroy();
    }
    // New slots begin at generation 0 again, so the queues must be emptied too, or an old entry
    // could match a new slot.
    routines_.clear();
    freeRoutines_.clear();
    stopped_.clear();
    liveRoutines_ = 0;
    sleeping_.Clear();
    nextFrame_.clear();
    untils_.clear();
    for (auto& s : invokes_) s.fn = nullptr;
    invokes_.clear();
    freeInvokes_.clear();
    invokeTimers_.Clear();
    staleTimers_ = 0;
    clearing_ = false;
}

}  // namespace engine
