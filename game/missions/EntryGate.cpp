#include "game/missions/EntryGate.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"

namespace bh {

void EntryGate::describe(ComponentType<EntryGate>& t) {
    t.field("gate", &EntryGate::gate).required().op("OpenGate", &EntryGate::OpenGate).op("CloseGate", &EntryGate::CloseGate);
}

void EntryGate::OpenGate() { slideTo(kOpenX); }
void EntryGate::CloseGate() { slideTo(kClosedX); }

// Anything opens it: no tag test.
void EntryGate::onTriggerEnter(const Contact&) { OpenGate(); }
void EntryGate::onTriggerExit(const Contact&) { CloseGate(); }

void EntryGate::slideTo(float localX) {
    if (!gate) return;
    // Only x moves, so a leaf set at some height or depth in the scene keeps it.
    Transform* leaf = &gate->transform();
    runtime()
        .service<Tweens>()
        .to<float>([leaf] { return leaf->localPosition().x; },
                   [leaf](const float& x) {
                       glm::vec3 p = leaf->localPosition();
                       p.x = x;
                       leaf->setLocalPosition(p);
                   },
                   localX, kSlideSeconds)
        .bindTo(gate->lifetime());
}

}  // namespace bh
