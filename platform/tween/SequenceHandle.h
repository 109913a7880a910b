#pragma once
// A handle on a sequence: builds its timeline, then takes the options of any tween.
//
//   tweens.sequence()
//       .append(tweens.scale(badge, glm::vec3(1.2f), 0.2f))
//       .appendInterval(1.0f)
//       .appendCallback([this] { hideBadge(); })
//       .loops(2);
//
// Build the timeline right after making the sequence: once it has had its first update, changes
// to it are ignored. A tween put in a sequence plays on the sequence's
// playhead and clock: set its own ease, delay and loops (forever counts as once) before adding
// it, and its handle then only reports on it or kills that part.

#include <functional>
#include <memory>

#include "platform/tween/TweenHandle.h"

namespace bh {

class TweenSequence;

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // At the end of the timeline.
    SequenceHandle& append(const TweenHandle& tween);
    // At the same time as the tween appended or inserted last.
    SequenceHandle& join(const TweenHandle& tween);
    // At `at` seconds into the timeline, leaving the end where it is unless it reaches past it.
    SequenceHandle& insert(float at, const TweenHandle& tween);
    // Lengthens the timeline by `seconds` of nothing.
    SequenceHandle& appendInterval(float seconds);
    SequenceHandle& appendCallback(std::function<void()> call);
    SequenceHandle& insertCallback(float at, std::function<void()> call);

    // Seconds of one pass of the timeline (0 for an empty or stale handle).
    float duration() const;

private:
    friend class Tweens;
    explicit SequenceHandle(std::weak_ptr<Tween> sequence) : TweenHandle(std::move(sequence)) {}
    std::shared_ptr<TweenSequence> sequence() const;
};

}  // namespace bh
