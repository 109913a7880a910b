/*
 * Each late update copies the reference wheel's world height and whole rotation onto this object,
 * and does nothing while either object is unset.
 */
#include "game/level/FakeWheel.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bh {

void FakeWheel::describe(ComponentType<FakeWheel>& t) {
    t.field("referenceWheel", &FakeWheel::referenceWheel)
        .field("fakeWheel", &FakeWheel::fakeWheel)
        .field("newPosition", &FakeWheel::newPosition);
}

void FakeWheel::onCreate() { fakeWheel = &gameObject(); }

void FakeWheel::onLateUpdate() {
    // Late, so the real wheel has been posed by the simulation this frame.
    if (!referenceWheel || !fakeWheel) return;
    const Transform& real = referenceWheel->transform();
    Transform& own = fakeWheel->transform();
    // Starting from its own position keeps x and z: (3, 0, 8) with the real wheel at height 0.5
    // becomes (3, 0.5, 8).
    newPosition = own.position();
    newPosition.y = real.position().y;
    own.setPosition(newPosition);
    own.setRotation(real.rotation());
}

}  // namespace bh
