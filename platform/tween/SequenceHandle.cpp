/*
 * Forwards each timeline call to the sequence behind a weak handle, locking it for that call; a
 * stale handle skips the work but still chains.
 */
#include "platform/tween/SequenceHandle.h"

#include "platform/tween/TweenSequence.h"

namespace bh {

std::shared_ptr<TweenSequence> SequenceHandle::sequence() const {
    // Only Tweens::sequence makes these handles, so the tween is always a TweenSequence.
    return std::static_pointer_cast<TweenSequence>(lock());
}

// An empty or stale tween handle arrives as null, which the sequence refuses; the result is
// dropped, so a refusal goes unreported.
SequenceHandle& SequenceHandle::append(const TweenHandle& tween) {
    if (const auto s = sequence()) s->append(tween.lock());
    return *this;
}

SequenceHandle& SequenceHandle::join(const TweenHandle& tween) {
    if (const auto s = sequence()) s->join(tween.lock());
    return *this;
}

SequenceHandle& SequenceHandle::insert(float at, const TweenHandle& tween) {
    if (const auto s = sequence()) s->insert(at, tween.lock());
    return *this;
}

// Does not move the point join() uses: a join after an interval still starts with the last tween
// placed.
SequenceHandle& SequenceHandle::appendInterval(float seconds) {
    if (const auto s = sequence()) s->appendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::appendCallback(std::function<void()> call) {
    if (const auto s = sequence()) s->appendCallback(std::move(call));
    return *this;
}

SequenceHandle& SequenceHandle::insertCallback(float at, std::function<void()> call) {
    if (const auto s = sequence()) s->insertCallback(at, std::move(call));
    return *this;
}

// Leaves out the sequence's own delay and loops.
float SequenceHandle::duration() const {
    const auto s = sequence();
    return s ? static_cast<float>(s->duration()) : 0.0f;
}

}  // namespace bh
