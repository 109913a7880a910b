#pragma once
// The caller's hold on one tween or sequence. Options are set through it right after the tween
// is made (they chain); it can also end the tween early. An empty handle, or one whose tween
// has finished or been killed, does nothing.
//
//   tweens.move(truck.transform(), dock, 2.0f).ease(Ease::InOutSine).delay(0.5f)
//         .onComplete([this] { parked(); });

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace bh {

class TweenHandle {
public:
    TweenHandle() = default;

    // Still playing (or waiting out its delay). False for an empty or stale handle.
    bool isActive() const;
    // Stops where it is; on-complete does not run.
    void kill();
    // Jumps to the end value and runs on-complete (a tween that loops forever stops at the end
    // of its current pass). Parts of a sequence only follow their sequence.
    void complete();

    TweenHandle& ease(Ease curve);
    TweenHandle& delay(float seconds);
    // Plays on real time (unscaled; runs on while the game is paused) instead of game time.
    TweenHandle& realTime(bool on = true);
    // `count` passes (0 is one, -1 forever), each from the start or, for a yoyo, back and forth.
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    // After every update; on-complete once, at the end of the last pass.
    TweenHandle& onUpdate(std::function<void()> call);
    TweenHandle& onComplete(std::function<void()> call);
    // Ties the tween to something else that must outlive it (a component, a UI element); the
    // tween is dropped without touching anything once that is gone.
    TweenHandle& bindTo(std::weak_ptr<const void> lifetime);

protected:
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
    std::shared_ptr<Tween> lock() const { return tween_.lock(); }

private:
    friend class Tweens;
    friend class SequenceHandle;
    std::weak_ptr<Tween> tween_;
};

}  // namespace bh
