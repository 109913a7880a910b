#pragma once
// A timeline of tweens and callbacks that plays as one tween: it has its own delay, loops,
// clock and callbacks, and its parts play on its playhead instead of their own.
//
// The timeline is built before the sequence starts. Callbacks run when the playhead reaches
// them in the direction it plays (so a yoyo pass runs them again on the way back). The whole
// sequence dies when any lifetime one of its parts is bound to expires.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace bh {

class TweenSequence final : public Tween {
public:
    TweenSequence();

    // Each returns false (and changes nothing) once the sequence has started, or when the tween
    // cannot be taken: it is done, already in a sequence, or this sequence itself.
    bool append(const std::shared_ptr<Tween>& tween);
    bool join(const std::shared_ptr<Tween>& tween);
    bool insert(double at, const std::shared_ptr<Tween>& tween);
    bool appendInterval(double seconds);
    bool appendCallback(std::function<void()> call);
    bool insertCallback(double at, std::function<void()> call);

    bool alive() const override;

protected:
    void render(const TweenPoint& point) override;
    void showStart() override;

private:
    struct Entry {
        double start = 0.0;
        std::shared_ptr<Tween> tween;  // or else a callback
        std::function<void()> call;
        bool fired = false;
    };
    bool canChange() const;
    bool canTake(const std::shared_ptr<Tween>& tween) const;
    void place(double start, std::shared_ptr<Tween> tween, std::function<void()> call);
    // Plays the parts from the cursor to `target` seconds of the timeline; false once the
    // sequence was killed or lost a target on the way.
    bool moveTo(double target);
    bool play(Entry& entry, double target, bool forward);
    double passEnd(std::int64_t pass) const;
    void beginPass();
    // A new pass begins: callbacks may run again, except those at the point it turns around.
    void rearmCallbacks(double turningPoint);

    std::vector<Entry> entries_;  // by start time, in the order they were added
    double lastStart_ = 0.0;
    double cursor_ = 0.0;
    std::int64_t loop_ = -1;
};

}  // namespace bh
