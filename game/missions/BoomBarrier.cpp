/*
 * Trigger events and the two gate operations start the same routines: each waits, switches the
 * traffic stopper, then hands the arm to a tween. The stopper changes as the arm begins to move,
 * not when it arrives, so traffic is released 2 seconds after an arrival while the lift takes 3
 * more.
 */
#include "game/missions/BoomBarrier.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/traffic/TrafficService.h"
#include "platform/tween/Tweens.h"

namespace bh {

void BoomBarrier::describe(ComponentType<BoomBarrier>& t) {
    t.field("boom", &BoomBarrier::boom).required()
        .field("TrafficStopper", &BoomBarrier::TrafficStopper).required()
        .op("OpenGate", &BoomBarrier::OpenGate)
        .op("CloseGate", &BoomBarrier::CloseGate);
}

void BoomBarrier::onStart() { TrafficService::of(scene()).addStopper(*TrafficStopper); }

void BoomBarrier::OpenGate() { startRoutine(lift()); }
void BoomBarrier::CloseGate() { startRoutine(lower()); }

// Anything counts, traffic cars included: no tag test.
void BoomBarrier::onTriggerEnter(const Contact&) { OpenGate(); }
void BoomBarrier::onTriggerExit(const Contact&) { CloseGate(); }

Routine BoomBarrier::lift() {
    co_await waitRealtime(kOpenDelay);
    TrafficStopper->setActive(false);
    turnArm(kOpenAngle, kLiftSeconds, true);
}

Routine BoomBarrier::lower() {
    co_await waitRealtime(kCloseDelay);
    TrafficStopper->setActive(true);
    turnArm(kClosedAngle, kLowerSeconds, false);
}

void BoomBarrier::turnArm(float degrees, float seconds, bool bounce) {
    if (!boom) return;
    Transform* arm = &boom->transform();
    // The start is read through the getter, so an arm caught half way turns on from there.
    TweenHandle h = runtime().service<Tweens>().to<glm::quat>(
        [arm] { return arm->localRotation(); }, [arm](const glm::quat& q) { arm->setLocalRotation(q); },
        quatFromEuler({0.0f, 0.0f, degrees}), seconds);
    // Tied to the arm's lifetime because the lambdas hold a bare pointer to its transform.
    h.bindTo(boom->lifetime()).realTime();
    // The lift settles with the standard bounce; the lowering keeps the default curve.
    if (bounce) h.ease(Ease::OutBounce);
}

}  // namespace bh
