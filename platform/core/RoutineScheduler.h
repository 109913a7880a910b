#pragma once
// Owns the running routines and resumes them once per frame (see Routine.h).

#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace bh {

class Component;
class Time;

struct RoutineHandle::State {
    Routine::Handle coroutine;
    const Component* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    bool ownerTracked = false;
    bool stopped = false;
    bool executing = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. A null owner means it belongs to no object.
    RoutineHandle start(Routine routine, const Component* owner);
    // Resumes every routine whose wait is over (once per frame).
    void resumeReady();
    void stopOwnedBy(const Component* owner);
    void stopAll();
    std::size_t runningCount() const;

    const Time& time() const { return time_; }

private:
    using StatePtr = std::shared_ptr<RoutineHandle::State>;
    bool ready(const Routine::promise_type& p) const;
    bool ownerGone(const RoutineHandle::State& s) const;
    // Resumes one routine; returns false once it has finished.
    bool step(RoutineHandle::State& s);
    static void finish(RoutineHandle::State& s);

    const Time& time_;
    std::vector<StatePtr> routines_;
};

}  // namespace bh
