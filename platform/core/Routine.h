#pragma once
// Timed routines: C++20 coroutines that wait between steps.
//
//   Routine GameManager::finishTimer() {
//       co_await wait(2.0f);          // game time: halts while the time scale is 0
//       co_await waitRealtime(3.0f);  // real time: runs on while paused
//       co_await nextFrame();
//       co_await waitUntil([&] { return loaded; });
//   }
//
// A routine is started by a component (Component::startRoutine), runs at once up to its first
// wait, and is resumed by the runtime once per frame after the frame hooks. It ends without
// running its remaining steps when its component's object is deactivated or destroyed, or when
// its handle is stopped. A wait never resumes in the frame it began.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace bh {

class RoutineScheduler;

namespace routine_detail {
struct NextFrame {};
struct GameTimeUntil { double at; };
struct RealTimeUntil { double at; };
struct Predicate { std::function<bool()> ready; };
using Condition = std::variant<NextFrame, GameTimeUntil, RealTimeUntil, Predicate>;
}  // namespace routine_detail

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        routine_detail::Condition condition;
        std::int64_t suspendedFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable that parks a routine until its condition holds.
struct RoutineWait {
    routine_detail::Condition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled; halts while the time scale is 0).
RoutineWait wait(float seconds);
// Waits `seconds` of real time (runs on while the game is paused).
RoutineWait waitRealtime(float seconds);
// Waits for the next frame.
RoutineWait nextFrame();
// Waits until `ready` returns true, checked once per frame.
RoutineWait waitUntil(std::function<bool()> ready);

class Component;

// Stops one running routine; empty or stale handles do nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    void stop();
    bool running() const;

private:
    friend class RoutineScheduler;
    struct State;
    explicit RoutineHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
};

}  // namespace bh
