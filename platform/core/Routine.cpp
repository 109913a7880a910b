/*
 * Runs coroutines from their first step to their destruction. start resumes a routine at once;
 * each co_await parks its condition in the promise, where resumeReady tests it on later frames.
 * Handles and the scheduler share one State, whose stopped and executing flags settle who may
 * destroy the coroutine: a routine stopped from within its own step is only marked, and step
 * destroys it once control is back.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace bh {

// A wait of 2 seconds begun at game time 10.5 is stored as 12.5. The condition moves into the
// promise because that is where the scheduler reads it.
void RoutineWait::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    const Time& t = p.scheduler->time();
    // Deadlines are turned into absolute times now, on the clock the wait counts.
    if (auto* g = std::get_if<routine_detail::GameTimeUntil>(&condition)) g->at += t.time();
    if (auto* r = std::get_if<routine_detail::RealTimeUntil>(&condition)) r->at += t.realtimeSinceStartup();
    p.condition = std::move(condition);
    // ready compares this with the current frame, so even wait(0) resumes no earlier than the next
    // frame.
    p.suspendedFrame = t.frameCount();
}

RoutineWait wait(float seconds) { return {routine_detail::GameTimeUntil{seconds}}; }
RoutineWait waitRealtime(float seconds) { return {routine_detail::RealTimeUntil{seconds}}; }
RoutineWait nextFrame() { return {routine_detail::NextFrame{}}; }
RoutineWait waitUntil(std::function<bool()> ready) { return {routine_detail::Predicate{std::move(ready)}}; }

void RoutineHandle::stop() {
    if (auto s = state_.lock()) {
        s->stopped = true;
        // Destroying a coroutine that is still executing is undefined behaviour, so in that case
        // only the flag is set.
        if (!s->executing && s->coroutine) {
            s->coroutine.destroy();
            s->coroutine = {};
        }
    }
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->stopped && s->coroutine;
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine routine, const Component* owner) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineHandle::State>();
    state->coroutine = routine.release();
    state->coroutine.promise().scheduler = this;
    state->owner = owner;
    if (owner) {
        state->ownerLife = owner->lifetime();
        state->ownerTracked = true;
    }
    RoutineHandle handle{state};
    // A routine that ends before its first wait is never listed; its State dies here and the
    // returned handle is stale.
    if (step(*state)) routines_.push_back(std::move(state));
    return handle;
}

bool RoutineScheduler::ready(const Routine::promise_type& p) const {
    if (time_.frameCount() <= p.suspendedFrame) return false;
    return std::visit(
        [this](const auto& c) -> bool {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, routine_detail::NextFrame>) return true;
            else if constexpr (std::is_same_v<C, routine_detail::GameTimeUntil>) return time_.time() >= c.at;
            else if constexpr (std::is_same_v<C, routine_detail::RealTimeUntil>) return time_.realtimeSinceStartup() >= c.at;
            else return !c.ready || c.ready();
        },
        p.condition);
}

bool RoutineScheduler::ownerGone(const RoutineHandle::State& s) const {
    if (!s.ownerTracked) return false;
    // Must come before the next line: owner is a raw pointer and may only be followed while its
    // lifetime token is alive.
    if (s.ownerLife.expired()) return true;
    return !s.owner->gameObject().activeInHierarchy() || s.owner->gameObject().isDestroyed();
}

void RoutineScheduler::finish(RoutineHandle::State& s) {
    if (s.coroutine) s.coroutine.destroy();
    s.coroutine = {};
    s.stopped = true;
}

bool RoutineScheduler::step(RoutineHandle::State& s) {
    if (s.stopped || !s.coroutine) {
        finish(s);
        return false;
    }
    s.executing = true;
    s.coroutine.resume();
    s.executing = false;
    // Copied out because finish destroys the promise that holds it; the exception then reaches
    // whoever called start or resumeReady.
    auto error = s.coroutine.promise().error;
    if (s.stopped || s.coroutine.done() || error) {
        finish(s);
        if (error) std::rethrow_exception(error);
        return false;
    }
    return true;
}

void RoutineScheduler::resumeReady() {
    // Routines started while resuming wait for the next frame: work on a snapshot.
    const std::vector<StatePtr> snapshot = routines_;
    for (const StatePtr& s : snapshot) {
        // An earlier routine in this pass may have stopped this one, which the snapshot still
        // lists.
        if (s->stopped || !s->coroutine) continue;
        if (ownerGone(*s)) {
            finish(*s);
            continue;
        }
        if (!ready(s->coroutine.promise())) continue;
        step(*s);
    }
    std::erase_if(routines_, [](const StatePtr& s) { return s->stopped || !s->coroutine; });
}

// Leaves the entries in the list; the next resumeReady erases them.
void RoutineScheduler::stopOwnedBy(const Component* owner) {
    for (const StatePtr& s : routines_) {
        if (s->owner != owner || s->stopped) continue;
        s->stopped = true;
        if (!s->executing) finish(*s);
    }
}

void RoutineScheduler::stopAll() {
    for (const StatePtr& s : routines_) {
        s->stopped = true;
        if (!s->executing) finish(*s);
    }
    std::erase_if(routines_, [](const StatePtr& s) { return !s->executing; });
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                   [](const StatePtr& s) { return !s->stopped && s->coroutine; }));
}

}  // namespace bh
