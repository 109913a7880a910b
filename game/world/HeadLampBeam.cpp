#include "game/world/HeadLampBeam.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace bh {

void HeadLampBeam::describe(ComponentType<HeadLampBeam>& t) { t.field("pitch", &HeadLampBeam::pitch).range(-45.0f, 45.0f); }

// The lens mesh is given at creation by the truck's look, which may come after this object's.
void HeadLampBeam::onCreate() { place(); }
void HeadLampBeam::onStart() { place(); }

void HeadLampBeam::place() {
    Transform* parent = transform().parent();
    const MeshRenderer* lenses = parent ? parent->gameObject().getComponent<MeshRenderer>() : nullptr;
    if (!lenses || !lenses->mesh()) return;
    const Bounds& b = lenses->mesh()->bounds();
    transform().setLocalPosition({b.center().x, b.center().y, b.max.z + 0.05f});
    transform().setLocalRotation(quatFromEuler({pitch, 0.0f, 0.0f}));
}

}  // namespace bh
