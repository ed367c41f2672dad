#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Behaviour;

// Runs a scene's routines and invocations on the integer microsecond clock of Time.
//
// The rules, and the hazards they avoid:
//  - The scheduler alone owns every routine frame. Starting a routine resumes it once at once,
//    so it runs to its first wait inside StartRoutine.
//  - Awaiters only record what they wait for; after each resume the scheduler files the routine:
//    a Wait of d in a heap keyed by wake time now + d (ready when now >= wake), NextFrame and
//    WaitUntil in lists. Sleeping routines cost nothing per frame but a look at the heap top.
//  - Each pass works on a snapshot: anything filed during the current frame (a routine started
//    in an Update, a routine that re-waits, an invocation scheduled by another) is first looked
//    at next frame. So a frame always ends, whatever routines do.
//    Order within a pass: expired Waits by wake time (ties in filing order), then NextFrame
//    waiters, then WaitUntil waiters whose predicate now holds, both in filing order.
//  - A stopped routine is never resumed again. Its frame is destroyed at a safe point: when its
//    own resume has returned (it may have stopped itself, or been stopped by a routine it
//    started), at the end of the pass, or at the end of the frame — never under a running frame.
//  - Heap entries carry the slot's generation, so an entry of a stopped routine is ignored.
//  - Invocations fire once per frame at most; a repeating one then moves next += period, so it
//    never drifts (with a frame step above the period it falls behind instead).
//  - Stopping a routine or cancelling an invocation from inside itself is safe: nothing the
//    callee runs is freed until it has returned.
class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // --- routines
    void Start(Behaviour& owner, std::string name, Routine routine);
    void Stop(const Behaviour& owner, std::string_view name);
    void StopAll(const Behaviour& owner);
    int RunningCount(const Behaviour& owner, std::string_view name) const;
    int routineCount() const { return liveRoutines_; }

    // --- invocations (period 0: once)
    void Invoke(Behaviour& owner, std::string name, Micros delay, Micros period, std::function<void()> fn);
    void Cancel(const Behaviour& owner, std::string_view name);
    void CancelAll(const Behaviour& owner);
    bool IsInvoking(const Behaviour& owner, std::string_view name) const;

    // --- driven by the Scene, once per frame
    void RunRoutines();
    void RunInvocations();
    void DestroyStopped();  // the safe point at the end of a frame
    // Stops everything (scene teardown) and destroys every frame.
    void Clear();

private:
    struct Timer {
        Micros due;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint64_t frame;  // the frame it was filed in
    };
    class TimerHeap {
    public:
        void Push(const Timer& t);
        const Timer& Top() const { return items_.front(); }
        void Pop();
        bool Empty() const { return items_.empty(); }
        std::size_t Size() const { return items_.size(); }
        template <class Dead>
        void RemoveIf(Dead dead);
        void Clear() { items_.clear(); }

    private:
        std::vector<Timer> items_;
    };
    struct Waiter {
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint64_t frame;
    };

    enum class RoutineState : std::uint8_t { Free, Sleeping, Running, Stopped };
    struct RoutineSlot {
        Routine::Handle handle;
        const Behaviour* owner = nullptr;
        std::string name;
        std::uint32_t generation = 0;
        RoutineState state = RoutineState::Free;
        bool stopRequested = false;  // while Running
    };
    struct InvokeSlot {
        const Behaviour* owner = nullptr;
        std::string name;
        std::function<void()> fn;
        Micros next = 0;
        Micros period = 0;
        std::uint32_t generation = 0;
        bool live = false;
        bool firing = false;
    };

    void Resume(std::uint32_t slot);
    void File(std::uint32_t slot);
    void MarkStopped(std::uint32_t slot);
    bool Waiting(const Waiter& w) const;
    void ResumeWaiters(std::vector<Waiter>& list, std::vector<Waiter>& snapshot, bool testPredicate);
    void FreeInvoke(std::uint32_t slot);
    void CompactHeapsIfStale();

    std::vector<RoutineSlot> routines_;
    std::vector<std::uint32_t> freeRoutines_;
    std::vector<std::uint32_t> stopped_;
    int liveRoutines_ = 0;
    TimerHeap sleeping_;
    std::vector<Waiter> nextFrame_, untils_;
    std::vector<Waiter> waiterSnapshot_;
    std::vector<Timer> ready_, deferred_;

    std::deque<InvokeSlot> invokes_;  // a deque: a firing slot's function never moves
    std::vector<std::uint32_t> freeInvokes_;
    TimerHeap invokeTimers_;
    std::size_t staleTimers_ = 0;

    std::uint64_t seq_ = 0;
    bool clearing_ = false;
};

}  // namespace engine
