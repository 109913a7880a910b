/*
 * Adds up game time and toggles the controller's bool each half period; the count holds while the
 * controller is missing or inactive.
 */
#include "game/world/SwingBeat.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/AnimationController.h"

namespace bh {

void SwingBeat::describe(ComponentType<SwingBeat>& t) {
    t.field("parameter", &SwingBeat::parameter).field("period", &SwingBeat::period);
}

void SwingBeat::onStart() { anim_ = gameObject().getComponent<AnimationController>(); }

void SwingBeat::onUpdate() {
    if (!anim_ || !anim_->isActiveAndEnabled() || period <= 0.0f) return;
    phase_ += runtime().time().deltaTime();
    if (phase_ < period * 0.5f) return;
    // Subtracting instead of zeroing keeps the beat from drifting: with a period of 0.8 s, a flip
    // at 0.41 s carries 0.01 s over.
    phase_ -= period * 0.5f;
    anim_->setBool(parameter, !anim_->getBool(parameter));
}

}  // namespace bh
