/*
 * Polls the horn key once a frame and turns only its changes into playHorn and stopHorn, the same
 * two operations a scene can bind, so an idle key does not cut off a horn held by button.
 */
#include "game/level/Horn.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/vehicle/DriverInput.h"

namespace bh {

void Horn::describe(ComponentType<Horn>& t) {
    t.field("horn", &Horn::horn).op("playHorn", &Horn::playHorn).op("stopHorn", &Horn::stopHorn);
}

void Horn::onCreate() {
    if (!horn) horn = gameObject().getComponent<AudioSource>();
}

void Horn::onUpdate() {
    const Input* input = runtime().services().find<Input>();
    // DriverInput is looked up on the topmost object, since the horn may sit on a child of the
    // truck.
    const Transform* root = &gameObject().transform();
    while (root->parent()) root = root->parent();
    const auto* driver = root->gameObject().getComponent<DriverInput>();
    const bool held = input && driver && driver->enabled() && keys_.held(*input, DriveAction::Horn);
    if (held && !keyHeld_) playHorn();
    // Losing the driver input counts as letting go.
    if (!held && keyHeld_) stopHorn();
    keyHeld_ = held;
}

void Horn::playHorn() {
    // Pressing again while it sounds keeps the one tone going instead of restarting it.
    if (horn && !horn->isPlaying()) horn->play();
}

void Horn::stopHorn() {
    if (horn) horn->stop();
}

}  // namespace bh
