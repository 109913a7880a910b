/*
 * Passes options and control to a tween it does not own: each call locks the weak pointer, does
 * nothing if the tween is gone, and returns the handle so setters chain.
 */
#include "platform/tween/TweenHandle.h"

namespace bh {

bool TweenHandle::isActive() const {
    const auto t = tween_.lock();
    return t && t->active();
}

// Only sets a flag, so the value stays as last shown.
void TweenHandle::kill() {
    if (const auto t = tween_.lock()) t->kill();
}

void TweenHandle::complete() {
    // Held for the whole call: on-complete may kill every tween, this one included.
    if (const auto t = tween_.lock()) t->complete();
}

TweenHandle& TweenHandle::ease(Ease curve) {
    if (const auto t = tween_.lock()) t->setEase(curve);
    return *this;
}

// Ignored once the tween is part of a sequence, as are realTime and loops; ease still takes
// effect.
TweenHandle& TweenHandle::delay(float seconds) {
    if (const auto t = tween_.lock()) t->setDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::realTime(bool on) {
    if (const auto t = tween_.lock()) t->setRealTime(on);
    return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (const auto t = tween_.lock()) t->setLoops(count, type);
    return *this;
}

// Replaces an earlier callback, whereas bindTo adds to the lifetimes already bound.
TweenHandle& TweenHandle::onUpdate(std::function<void()> call) {
    if (const auto t = tween_.lock()) t->setOnUpdate(std::move(call));
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> call) {
    if (const auto t = tween_.lock()) t->setOnComplete(std::move(call));
    return *this;
}

TweenHandle& TweenHandle::bindTo(std::weak_ptr<const void> lifetime) {
    if (const auto t = tween_.lock()) t->bindTo(std::move(lifetime));
    return *this;
}

}  // namespace bh
