#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

static_assert(__cpp_impl_coroutine >= 201902L, "routines need C++20 coroutines (build with -fcoroutines)");

namespace engine {

using Micros = std::int64_t;
Micros SecondsToMicros(double seconds);

struct Wait;
struct NextFrame;
struct WaitUntil;

// A timed, multi-step behaviour written as a coroutine:
//
//     Routine Blink(int times) {             // parameters by value: the frame keeps them
//         for (int i = 0; i < times; ++i) {
//             label->SetActive(!label->activeSelf());
//             co_await Wait(0.5f);
//         }
//     }
//     StartRoutine("Blink", Blink(3));
//
// A Routine does nothing until it is started on a Behaviour; from then on the Scheduler owns its
// frame. Only Wait, NextFrame and WaitUntil can be awaited. Never write a capturing lambda that
// is itself a coroutine: its captures die at the first suspension.
class Routine {
public:
    enum class WaitKind : std::uint8_t { None, Time, NextFrame, Until };

    struct promise_type {
        // What the routine waits for since its latest suspension; awaiters only record it.
        WaitKind wait = WaitKind::None;
        Micros waitMicros = 0;
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Only our three awaiters are allowed inside a routine.
        Wait await_transform(Wait w) noexcept;
        NextFrame await_transform(NextFrame w) noexcept;
        WaitUntil await_transform(WaitUntil w) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();  // never started: it has not run a single line
    }

    // Hands the frame over (to the Scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Resumes on the first frame whose time is at least (time of the co_await) + seconds.
struct Wait {
    explicit Wait(float seconds) : micros(SecondsToMicros(seconds)) {}
    Micros micros;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::WaitKind::Time;
        h.promise().waitMicros = micros;
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate holds (tested once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = Routine::WaitKind::Until;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

inline Wait Routine::promise_type::await_transform(Wait w) noexcept { return w; }
inline NextFrame Routine::promise_type::await_transform(NextFrame w) noexcept { return w; }
inline WaitUntil Routine::promise_type::await_transform(WaitUntil w) noexcept { return w; }

}  // namespace engine
