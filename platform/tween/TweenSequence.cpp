#include "platform/tween/TweenSequence.h"

#include <algorithm>

namespace bh {

TweenSequence::TweenSequence() : Tween(0.0f) {
    // A timeline plays at an even pace unless asked otherwise.
    setEase(Ease::Linear);
}

bool TweenSequence::canChange() const {
    // Once playing (or placed inside another sequence) the places on the timeline are fixed.
    return !started() && !done() && !parent();
}

bool TweenSequence::canTake(const std::shared_ptr<Tween>& tween) const {
    return canChange() && tween && tween.get() != this && !tween->done() && !tween->parent();
}

void TweenSequence::place(double start, std::shared_ptr<Tween> tween, std::function<void()> call) {
    double end = start;
    if (tween) {
        tween->adoptInto(*this);
        end = start + tween->span();
    }
    Entry entry;
    entry.start = start;
    entry.tween = std::move(tween);
    entry.call = std::move(call);
    // After every entry with the same start: parts that start together play in the order added.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                               [](double s, const Entry& e) { return s < e.start; });
    entries_.insert(at, std::move(entry));
    setDuration(std::max(duration(), end));
}

bool TweenSequence::append(const std::shared_ptr<Tween>& tween) {
    if (!canTake(tween)) return false;
    lastStart_ = duration();
    place(lastStart_, tween, {});
    return true;
}

bool TweenSequence::join(const std::shared_ptr<Tween>& tween) {
    if (!canTake(tween)) return false;
    place(lastStart_, tween, {});
    return true;
}

bool TweenSequence::insert(double at, const std::shared_ptr<Tween>& tween) {
    if (!canTake(tween)) return false;
    lastStart_ = std::max(0.0, at);
    place(lastStart_, tween, {});
    return true;
}

bool TweenSequence::appendInterval(double seconds) {
    if (!canChange()) return false;
    setDuration(duration() + std::max(0.0, seconds));
    return true;
}

bool TweenSequence::appendCallback(std::function<void()> call) {
    if (!canChange()) return false;
    place(duration(), nullptr, std::move(call));
    return true;
}

bool TweenSequence::insertCallback(double at, std::function<void()> call) {
    if (!canChange()) return false;
    place(std::max(0.0, at), nullptr, std::move(call));
    return true;
}

bool TweenSequence::alive() const {
    if (!Tween::alive()) return false;
    return std::all_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return !e.tween || e.tween->killed() || e.tween->alive(); });
}

double TweenSequence::passEnd(std::int64_t pass) const {
    return loopType() == LoopType::Yoyo && pass % 2 == 1 ? 0.0 : duration();
}

void TweenSequence::rearmCallbacks(double turningPoint) {
    for (Entry& e : entries_)
        if (!e.tween) e.fired = e.start == turningPoint;
}

void TweenSequence::beginPass() {
    if (loopType() == LoopType::Yoyo) {
        rearmCallbacks(cursor_);
        return;
    }
    // Restart: later parts go back first, so the earliest part's start values are what shows.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->tween && !e->tween->killed()) e->tween->rewind();
    cursor_ = 0.0;
    rearmCallbacks(-1.0);
}

void TweenSequence::showStart() {
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->tween && !e->tween->killed()) e->tween->rewind();
    cursor_ = 0.0;
    loop_ = -1;
    rearmCallbacks(-1.0);
}

bool TweenSequence::play(Entry& entry, double target, bool forward) {
    if (entry.tween) {
        if (entry.tween->killed()) return true;
        // A callback earlier in this frame may have freed a target: stop before touching it.
        if (!Tween::alive() || !entry.tween->alive()) {
            kill();
            return false;
        }
        entry.tween->seek(target - entry.start);
    } else if (!entry.fired && (forward ? target >= entry.start : target <= entry.start)) {
        entry.fired = true;
        if (entry.call) entry.call();
    }
    return !done();
}

bool TweenSequence::moveTo(double target) {
    const bool forward = target >= cursor_;
    // Forwards the parts play in timeline order, backwards in reverse, so that parts driving
    // the same value leave the one nearest the playhead showing.
    if (forward) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (!play(entries_[i], target, true)) return false;
    } else {
        for (std::size_t i = entries_.size(); i-- > 0;)
            if (!play(entries_[i], target, false)) return false;
    }
    cursor_ = target;
    return true;
}

void TweenSequence::render(const TweenPoint& point) {
    // Linear (the default) keeps to the playhead's seconds, so parts and callbacks meet their
    // exact times; another ease reshapes the whole timeline.
    const double target = ease() == Ease::Linear
                              ? point.seconds
                              : duration() * std::clamp(static_cast<double>(point.progress), 0.0, 1.0);
    const std::int64_t loop = point.loop;
    // (A sequence inside a yoyo sequence can also go back a pass; what shows depends only on
    // the point of the timeline, so it just moves there.)
    if (loop > loop_ && loop_ >= 0) {
        // Finish the pass that was playing, then any whole passes a long frame jumped over
        // (two at most, keeping a yoyo's direction), then begin this one.
        const std::int64_t between = loop - loop_ - 1;
        const std::int64_t replay = between <= 3 ? between : 2 + between % 2;
        if (!moveTo(passEnd(loop_))) return;
        for (std::int64_t pass = loop - replay; pass < loop; ++pass) {
            beginPass();
            if (!moveTo(passEnd(pass))) return;
        }
        beginPass();
    }
    loop_ = loop;
    moveTo(target);
}

}  // namespace bh
