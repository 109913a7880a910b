#pragma once
// One running tween: its options and its playhead. Subclasses say what a point of the curve
// looks like (a value written through a setter, a punch, a whole sequence); this class turns
// the playhead's seconds into a loop and an eased progress.
//
// The playhead counts seconds since the tween was made on its clock: the delay comes first,
// then `loops` passes of `duration` each. Start values are read when the delay is over.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"

namespace bh {

enum class LoopType {
    Restart,  // every pass plays from the start values again
    Yoyo,     // every other pass plays backwards
};

// Where a tween's playhead is within its passes.
struct TweenPoint {
    std::int64_t loop = 0;
    double seconds = 0.0;   // into this pass, counted from its start values (a yoyo's way back counts down)
    float progress = 0.0f;  // seconds / duration, eased; may overshoot 0..1
};

class Tween {
public:
    explicit Tween(float duration);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Ease ease() const { return ease_; }
    double delay() const { return delay_; }
    double duration() const { return duration_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool realTime() const { return realTime_; }
    // Delay plus every pass; infinite when it loops forever.
    double span() const;

    void setEase(Ease ease) { ease_ = ease; }
    // Timing options are fixed once the tween is part of a sequence (its place is computed).
    void setDelay(float seconds);
    // A count of 0 plays once; a negative count loops forever.
    void setLoops(int count, LoopType type);
    void setRealTime(bool realTime);
    void setOnUpdate(std::function<void()> call) { onUpdate_ = std::move(call); }
    void setOnComplete(std::function<void()> call) { onComplete_ = std::move(call); }
    // The tween dies, untouched, once any lifetime it is bound to has expired.
    void bindTo(std::weak_ptr<const void> lifetime);
    bool isBoundTo(const std::weak_ptr<const void>& lifetime) const;
    // Every lifetime it (and, for a sequence, every part of it) is bound to is still there.
    virtual bool alive() const;

    bool started() const { return started_; }
    bool finished() const { return finished_; }
    bool killed() const { return killed_; }
    bool done() const { return finished_ || killed_; }
    // Not done, and its sequence (if it is part of one) is not done either.
    bool active() const;
    // The sequence this tween was placed in, or null.
    const Tween* parent() const { return parent_; }
    std::int64_t createdFrame() const { return createdFrame_; }
    void setCreatedFrame(std::int64_t frame) { createdFrame_ = frame; }

    // Moves the playhead of a tween on its own by `dt` seconds; it finishes at the end of its
    // last pass.
    void advance(double dt);
    // Puts the playhead `position` seconds after the start; negative is before the start.
    void seek(double position);
    // Jumps to the end (the end of the current pass when looping forever) and completes.
    void complete();
    // Ends without completing.
    void kill() { killed_ = true; }
    // Back before its start, showing its start values again if it had got past them (the start
    // values it read are kept).
    void rewind();

protected:
    // Reads the start values (the delay is over).
    virtual void begin() {}
    // Shows one point of the curve.
    virtual void render(const TweenPoint& point) = 0;
    // The playhead went back before the start.
    virtual void showStart() { render(TweenPoint{}); }
    void setDuration(double seconds) { duration_ = seconds; }

private:
    friend class TweenSequence;
    // A sequence takes the tween over: from now on it plays on the sequence's playhead, from
    // its beginning, once through if it looped forever.
    void adoptInto(Tween& sequence);
    TweenPoint locate(double position) const;

    Ease ease_ = kDefaultEase;
    double duration_;
    double delay_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::vector<std::weak_ptr<const void>> lifetimes_;

    Tween* parent_ = nullptr;
    std::int64_t createdFrame_ = 0;
    double elapsed_ = 0.0;
    double position_ = -std::numeric_limits<double>::infinity();
    bool started_ = false;
    bool reachedEnd_ = false;
    bool finished_ = false;
    bool killed_ = false;
};

}  // namespace bh
