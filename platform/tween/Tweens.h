#pragma once
// The tween system: every running tween and sequence, advanced once per frame after the frame
// hooks and routines (FrameSystem::animate). The game registers one on the Runtime:
//
//   Tweens tweens{runtime.time()};
//   runtime.addSystem(tweens);
//   runtime.services().provide(tweens);
//
// Tweens play on game time (scaled: a time scale of 0 freezes them) unless set to real time.
// A tween counts time from when it is made. Made before animate, it starts (reads its start
// value) in that frame's animate and moves from the next frame on; made during animate (from a
// callback) it starts on the next frame.
//
// A tween bound to a lifetime (GameObject::lifetime(), Component::lifetime()) is dropped,
// without touching its target, once that lifetime has expired; the Transform tweens bind to
// their object by themselves. A getter/setter tween that reaches into an object must be bound
// to it (TweenHandle::bindTo) or killed before it goes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/FrameSystem.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/ValueTween.h"

namespace bh {

class Tweens final : public FrameSystem {
public:
    explicit Tweens(const Time& time);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    void animate() override;

    // From the getter's value when the tween starts to `target` (float, vec2, vec3, quat, Color).
    template <Tweenable T>
    TweenHandle to(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set,
                   const T& target, float duration);
    // From `from` to `target`; nothing is read.
    template <Tweenable T>
    TweenHandle fromTo(std::type_identity_t<TweenSetter<T>> set, const T& from, const T& target, float duration);

    // Transform tweens, bound to the transform's object.
    TweenHandle move(Transform& transform, const glm::vec3& worldTarget, float duration);
    TweenHandle moveX(Transform& transform, float worldX, float duration);
    TweenHandle moveY(Transform& transform, float worldY, float duration);
    TweenHandle moveZ(Transform& transform, float worldZ, float duration);
    TweenHandle moveLocal(Transform& transform, const glm::vec3& localTarget, float duration);
    // To a world rotation, along the shortest arc (so a whole turn, 0 → 360, does not move).
    TweenHandle rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    TweenHandle rotate(Transform& transform, const glm::quat& worldTarget, float duration);
    TweenHandle scale(Transform& transform, const glm::vec3& localTarget, float duration);
    TweenHandle scaleX(Transform& transform, float localX, float duration);
    // Swings the local scale out by `amount` and back `vibrations` times, dying down, and ends
    // exactly on the scale it started from (see PunchTween).
    TweenHandle punchScale(Transform& transform, const glm::vec3& amount, float duration, int vibrations = 10,
                           float elasticity = 1.0f);

    // An empty sequence on game time; build its timeline through the handle.
    SequenceHandle sequence();

    // Kills every tween and sequence; none of their on-completes run.
    void killAll();
    // Kills the tweens and sequences bound to `lifetime` (before starting a new animation on
    // the same thing); returns how many.
    std::size_t killBoundTo(const std::weak_ptr<const void>& lifetime);
    // Tweens and sequences still playing (the parts of a sequence do not count).
    std::size_t activeCount() const;

private:
    TweenHandle add(std::shared_ptr<Tween> tween);
    TweenHandle addBound(std::shared_ptr<Tween> tween, const Transform& transform);

    const Time& time_;
    std::vector<std::shared_ptr<Tween>> active_;
    // Made during animate; they join on the next frame.
    std::vector<std::shared_ptr<Tween>> pending_;
    bool animating_ = false;
};

}  // namespace bh
