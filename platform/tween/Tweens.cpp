/*
 * Holds the running tweens in two lists and advances them once per animate call. The factory
 * methods wrap getters and setters into a tween and end in add, which stamps the current frame and
 * chooses the list: active_ as a rule, pending_ while animate is walking. Transform tweens go
 * through addBound first, which ties them to their object's lifetime. Outside killAll, a tween
 * that is done or has been taken into a sequence stays listed until the sweep at the end of
 * animate, so code that reads the lists has to skip such entries.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/TweenSequence.h"

namespace bh {

Tweens::Tweens(const Time& time) : time_(time) {}

Tweens::~Tweens() = default;

TweenHandle Tweens::add(std::shared_ptr<Tween> tween) {
    tween->setCreatedFrame(time_.frameCount());
    // The handle is made first, because the push below moves `tween` away and leaves it null.
    TweenHandle handle{tween};
    (animating_ ? pending_ : active_).push_back(std::move(tween));
    return handle;
}

// The Transform tweens capture a raw Transform pointer. This binding is what lets animate drop
// them before their lambdas run on an object that has gone.
TweenHandle Tweens::addBound(std::shared_ptr<Tween> tween, const Transform& transform) {
    tween->bindTo(transform.gameObject().lifetime());
    return add(std::move(tween));
}

void Tweens::animate() {
    // While this is set, add sends new tweens to pending_ and killAll leaves both vectors as they
    // are.
    animating_ = true;
    // Joins what callbacks made during the previous animate. Such a tween carries an older frame
    // number, so it gets a full time step at once: made in frame 10's animate, it first advances
    // by frame 11's delta.
    for (auto& t : pending_) active_.push_back(std::move(t));
    pending_.clear();
    const std::int64_t frame = time_.frameCount();
    const double gameDt = time_.deltaTime();
    const double realDt = time_.unscaledDeltaTime();
    // active_ does not grow in here (new tweens go to pending_), so indices stay valid; each
    // tween is held while it runs in case a callback kills everything.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::shared_ptr<Tween> t = active_[i];
        // A tween with a parent plays on its sequence's playhead. Advancing it here as well would
        // move it by a second clock.
        if (t->done() || t->parent()) continue;
        // Tested before advance, so that no getter or setter is called once the lifetime has
        // expired. The killed tween leaves the list in the sweep below.
        if (!t->alive()) {
            t->kill();
            continue;
        }
        // The frame it was made in had passed by then: it starts, but does not move yet.
        const double dt = t->createdFrame() == frame ? 0.0 : (t->realTime() ? realDt : gameDt);
        // Called even when dt is 0, since that call is what starts a new tween: made before
        // animate in frame 10, it gets 0 in frame 10 and frame 11's delta next.
        t->advance(dt);
    }
    // Erasing waits until the walk is over, as it shifts the indices. For a tween inside a
    // sequence this only lets go of the list's share; the sequence's entry keeps it alive.
    std::erase_if(active_, [](const std::shared_ptr<Tween>& t) { return t->done() || t->parent(); });
    animating_ = false;
}

// T is deduced from `target` alone: type_identity_t keeps the getter and setter out of deduction,
// so plain lambdas convert. The nullopt start makes ValueTween::begin read the getter later, not
// here.
template <Tweenable T>
TweenHandle Tweens::to(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set,
                       const T& target, float duration) {
    return add(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), std::nullopt, target, duration));
}

// The getter is left empty. That is fine because ValueTween::begin tests for a given start before
// it looks at the getter.
template <Tweenable T>
TweenHandle Tweens::fromTo(std::type_identity_t<TweenSetter<T>> set, const T& from, const T& target,
                           float duration) {
    return add(std::make_shared<ValueTween<T>>(TweenGetter<T>{}, std::move(set), from, target, duration));
}

// The template bodies live in this .cpp, so each value type must be instantiated here for other
// sources to link. A new type also needs a place in the Tweenable concept, a blend overload and
// the instantiations of ValueTween.
#define BH_TWEENABLE(T)                                                                             \
    template TweenHandle Tweens::to<T>(TweenGetter<T>, TweenSetter<T>, const T&, float);          \
    template TweenHandle Tweens::fromTo<T>(TweenSetter<T>, const T&, const T&, float);
BH_TWEENABLE(float)
BH_TWEENABLE(glm::vec2)
BH_TWEENABLE(glm::vec3)
BH_TWEENABLE(glm::quat)
BH_TWEENABLE(Color)
#undef BH_TWEENABLE

namespace {

// One world axis of a position, read and written on its own.
std::shared_ptr<Tween> axisMove(Transform& transform, int axis, float target, float duration) {
    Transform* t = &transform;
    return std::make_shared<ValueTween<float>>(
        [t, axis] { return t->position()[axis]; },
        [t, axis](const float& v) {
            // The position is read afresh on each write and only one component is replaced, so
            // moveX and moveY can run on the same transform without undoing each other.
            glm::vec3 p = t->position();
            p[axis] = v;
            t->setPosition(p);
        },
        std::nullopt, target, duration);
}

}  // namespace

// Each update writes a world position, so a parent that moves meanwhile does not carry the object
// off its path. moveLocal is the one that travels with the parent.
TweenHandle Tweens::move(Transform& transform, const glm::vec3& worldTarget, float duration) {
    Transform* t = &transform;
    return addBound(std::make_shared<ValueTween<glm::vec3>>([t] { return t->position(); },
                                                            [t](const glm::vec3& p) { t->setPosition(p); },
                                                            std::nullopt, worldTarget, duration),
                    transform);
}

TweenHandle Tweens::moveX(Transform& transform, float worldX, float duration) {
    return addBound(axisMove(transform, 0, worldX, duration), transform);
}

TweenHandle Tweens::moveY(Transform& transform, float worldY, float duration) {
    return addBound(axisMove(transform, 1, worldY, duration), transform);
}

TweenHandle Tweens::moveZ(Transform& transform, float worldZ, float duration) {
    return addBound(axisMove(transform, 2, worldZ, duration), transform);
}

TweenHandle Tweens::moveLocal(Transform& transform, const glm::vec3& localTarget, float duration) {
    Transform* t = &transform;
    return addBound(std::make_shared<ValueTween<glm::vec3>>([t] { return t->localPosition(); },
                                                            [t](const glm::vec3& p) { t->setLocalPosition(p); },
                                                            std::nullopt, localTarget, duration),
                    transform);
}

// The angles are turned into one quaternion before the tween is made, so they are not blended axis
// by axis: from 0 to 350 degrees about one axis turns 10 degrees the other way.
TweenHandle Tweens::rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return rotate(transform, quatFromEuler(eulerDegrees), duration);
}

TweenHandle Tweens::rotate(Transform& transform, const glm::quat& worldTarget, float duration) {
    Transform* t = &transform;
    return addBound(std::make_shared<ValueTween<glm::quat>>([t] { return t->rotation(); },
                                                            [t](const glm::quat& r) { t->setRotation(r); },
                                                            std::nullopt, worldTarget, duration),
                    transform);
}

TweenHandle Tweens::scale(Transform& transform, const glm::vec3& localTarget, float duration) {
    Transform* t = &transform;
    return addBound(std::make_shared<ValueTween<glm::vec3>>([t] { return t->localScale(); },
                                                            [t](const glm::vec3& s) { t->setLocalScale(s); },
                                                            std::nullopt, localTarget, duration),
                    transform);
}

TweenHandle Tweens::scaleX(Transform& transform, float localX, float duration) {
    Transform* t = &transform;
    return addBound(std::make_shared<ValueTween<float>>([t] { return t->localScale().x; },
                                                        [t](const float& x) {
                                                            // As in axisMove, y and z are taken from the current
                                                            // scale at each write, so changes made to them
                                                            // meanwhile survive.
                                                            glm::vec3 s = t->localScale();
                                                            s.x = x;
                                                            t->setLocalScale(s);
                                                        },
                                                        std::nullopt, localX, duration),
                    transform);
}

TweenHandle Tweens::punchScale(Transform& transform, const glm::vec3& amount, float duration, int vibrations,
                               float elasticity) {
    // The setter replaces all three axes. When several scale tweens run on one transform, the one
    // later in active_ has the last word in a frame on the axes it writes.
    Transform* t = &transform;
    return addBound(std::make_shared<PunchTween>([t] { return t->localScale(); },
                                                 [t](const glm::vec3& s) { t->setLocalScale(s); }, amount, duration,
                                                 vibrations, elasticity),
                    transform);
}

// A sequence is listed and stamped like a plain tween; only the handle is rewrapped so that the
// timeline can be built. It is not bound to a lifetime here.
SequenceHandle Tweens::sequence() {
    auto s = std::make_shared<TweenSequence>();
    return SequenceHandle{add(std::move(s)).tween_};
}

void Tweens::killAll() {
    // Killed before the lists are cleared, so a tween that something else still holds ends as
    // killed instead of merely standing still.
    for (auto& t : active_) t->kill();
    for (auto& t : pending_) t->kill();
    // Inside animate the lists are being walked; they are swept at its end instead.
    if (!animating_) {
        active_.clear();
        pending_.clear();
    }
}

// The lists are only marked, not shrunk, so a callback running inside animate may call this.
// Finished tweens and parts of a sequence are passed over: with three bound to `lifetime`, one of
// them done and one inside a sequence, only the third is killed and counted.
std::size_t Tweens::killBoundTo(const std::weak_ptr<const void>& lifetime) {
    std::size_t killed = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (!t->done() && !t->parent() && t->isBoundTo(lifetime)) {
                t->kill();
                ++killed;
            }
    return killed;
}

std::size_t Tweens::activeCount() const {
    // The list sizes would count too many, since done and parented tweens stay in them until the
    // next sweep.
    auto playing = [](const std::shared_ptr<Tween>& t) { return !t->done() && !t->parent(); };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), playing) +
                                    std::count_if(pending_.begin(), pending_.end(), playing));
}

}  // namespace bh
