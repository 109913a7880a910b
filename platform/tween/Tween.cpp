#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {
bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0, static_cast<double>(duration))) {}

Tween::~Tween() = default;

double Tween::span() const {
    // A tween without length plays once, whatever its loops say, and ends as its delay does.
    if (duration_ <= 0.0) return delay_;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * loops_;
}

void Tween::setDelay(float seconds) {
    if (!parent_) delay_ = std::max(0.0, static_cast<double>(seconds));
}

void Tween::setLoops(int count, LoopType type) {
    if (parent_) return;
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
}

void Tween::setRealTime(bool realTime) {
    if (!parent_) realTime_ = realTime;
}

void Tween::bindTo(std::weak_ptr<const void> lifetime) {
    // A weak_ptr that never pointed at anything binds to nothing (an expired one does bind).
    if (sameOwner(lifetime, std::weak_ptr<const void>{})) return;
    lifetimes_.push_back(std::move(lifetime));
}

bool Tween::isBoundTo(const std::weak_ptr<const void>& lifetime) const {
    return std::any_of(lifetimes_.begin(), lifetimes_.end(),
                       [&](const std::weak_ptr<const void>& l) { return sameOwner(l, lifetime); });
}

bool Tween::alive() const {
    return std::none_of(lifetimes_.begin(), lifetimes_.end(),
                        [](const std::weak_ptr<const void>& l) { return l.expired(); });
}

bool Tween::active() const { return !done() && (!parent_ || parent_->active()); }

void Tween::advance(double dt) {
    elapsed_ += dt;
    seek(elapsed_);
}

TweenPoint Tween::locate(double position) const {
    TweenPoint point;
    if (duration_ <= 0.0 || (loops_ > 0 && position >= span())) {
        point.loop = duration_ <= 0.0 ? 0 : loops_ - 1;
        const bool atStart = loopType_ == LoopType::Yoyo && point.loop % 2 == 1;
        point.seconds = atStart ? 0.0 : duration_;
        point.progress = atStart ? 0.0f : 1.0f;
        return point;
    }
    const double local = position - delay_;
    if (local <= 0.0) return point;
    // A pass owns its end: at exactly 1 s a 1 s restart loop shows its target, not its start.
    // (Capped so that a tiny pass looping for hours cannot overflow the count.)
    const double passes = std::min(std::ceil(local / duration_), 4.0e18);
    point.loop = std::max<std::int64_t>(0, static_cast<std::int64_t>(passes) - 1);
    double seconds = std::clamp(local - static_cast<double>(point.loop) * duration_, 0.0, duration_);
    if (loopType_ == LoopType::Yoyo && point.loop % 2 == 1) seconds = duration_ - seconds;
    point.seconds = seconds;
    point.progress = evaluate(ease_, static_cast<float>(seconds / duration_));
    return point;
}

void Tween::seek(double position) {
    const double end = span();
    const double t = std::min(position, end);
    if (t == position_ || done()) return;
    const double previous = position_;
    position_ = t;
    if (t < delay_) {
        // Back before its start (a sequence looping or playing backwards): show the start again.
        if (started_ && previous >= delay_) showStart();
        reachedEnd_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        begin();
    }
    render(locate(t));
    // Callbacks may kill this tween (or complete it): nothing more happens to it then.
    if (done()) return;
    if (onUpdate_) onUpdate_();
    if (done()) return;
    if (t < end) {
        reachedEnd_ = false;
        return;
    }
    if (reachedEnd_) return;
    reachedEnd_ = true;
    if (!parent_) finished_ = true;
    if (onComplete_) onComplete_();
}

void Tween::complete() {
    // A part of a sequence keeps to the sequence's timeline.
    if (done() || parent_) return;
    const double end = span();
    if (std::isfinite(end)) {
        seek(end);
        return;
    }
    const double local = std::max(0.0, position_ - delay_);
    const double passes = std::max(1.0, std::ceil(local / duration_));
    seek(delay_ + passes * duration_);
    if (done()) return;
    finished_ = true;
    if (onComplete_) onComplete_();
}

void Tween::rewind() {
    if (started_ && position_ >= delay_) showStart();
    position_ = -std::numeric_limits<double>::infinity();
    reachedEnd_ = false;
}

void Tween::adoptInto(Tween& sequence) {
    parent_ = &sequence;
    if (loops_ < 0) loops_ = 1;
    elapsed_ = 0.0;
    position_ = -std::numeric_limits<double>::infinity();
    started_ = false;
    reachedEnd_ = false;
}

}  // namespace bh
