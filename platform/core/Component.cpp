/*
 * Keeps a component's enabled state and its hooks in step, and reaches the transform, scene,
 * runtime and routines through the owning object. The plain accessors need an owner, while the
 * state and routine methods also cope without one.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace bh {

Component::Component() : life_(std::make_shared<const int>(0)) {}
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Runtime& Component::runtime() const { return owner_->scene().runtime(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !created_ || destroyed_) return;
    // enableSignalled_ pairs the hooks: onDisable runs only after an onEnable. It changes before
    // the hook is called, so a nested setEnabled sees the new state.
    if (enabled && owner_->activeInHierarchy() && !enableSignalled_) {
        enableSignalled_ = true;
        onEnable();
    } else if (!enabled && enableSignalled_) {
        enableSignalled_ = false;
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Like a deactivated object, an inactive one cannot run routines.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return {};
    return runtime().routines().start(std::move(routine), this);
}

void Component::stopAllRoutines() {
    if (owner_) runtime().routines().stopOwnedBy(this);
}

}  // namespace bh
