#include "game/level/GearLever.h"

#include <algorithm>
#include <cmath>

#include "game/level/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void GearLever::describe(ComponentType<GearLever>& t) {
    t.field("interactable", &GearLever::interactable_)
        .field("targetGraphic", &GearLever::targetGraphic_)
        .field("normalColor", &GearLever::normalColor_)
        .field("pressedColor", &GearLever::pressedColor_)
        .field("disabledColor", &GearLever::disabledColor_)
        .field("manager", &GearLever::manager).required()
        .field("knob", &GearLever::knob).required()
        .field("reverseY", &GearLever::reverseY)
        .field("neutralY", &GearLever::neutralY)
        .field("driveY", &GearLever::driveY)
        .op("MoveTo", &GearLever::MoveTo)
        .op("setInteractable", &GearLever::setInteractable);
}

void GearLever::onStart() {
    if (!manager)
        if (GameObject* o = scene().find("GameManager")) manager = o->getComponent<GameManager>();
}

int GearLever::position() const {
    const VehicleController* v = manager ? manager->vController : nullptr;
    if (!v) return kNeutral;
    const int gear = v->currentGear();
    return gear < 0 ? kReverse : (gear > 0 ? kDrive : kNeutral);
}

// The lever operations do not name their gears: GearReverse and GearDrive both only put the
// truck in neutral (GearReverse also arms a change of direction), and GearNeutral engages the
// driving gear, whose direction depends on that arming and on the gear it engaged last:
//   armed, last engaged not reverse -> reverse;  armed, last engaged reverse -> first;
//   not armed -> first.
// So each place is reached by passing through neutral first and arming as needed.
void GearLever::MoveTo(int place) {
    if (!manager || place < kReverse || place > kDrive) return;
    const bool known = manager->vController != nullptr;
    const int now = position();
    if (known && now == place) return;
    GameManager& m = *manager;
    switch (place) {
        case kNeutral:
            m.GearDrive();
            break;
        case kDrive:
            if (!known || now != kNeutral) m.GearDrive();
            // Armed after a first gear, the next engagement would be reverse: use it up.
            if (m.isGearShift && m.previousGear != -1) m.GearNeutral();
            m.GearNeutral();
            break;
        case kReverse:
            m.GearReverse();
            // Reverse comes only after a first gear: engage one and arm again.
            if (m.previousGear == -1) {
                m.GearNeutral();
                m.GearReverse();
            }
            m.GearNeutral();
            break;
        default:
            break;
    }
}

float GearLever::placeY(int place) const {
    return place == kReverse ? reverseY : (place == kDrive ? driveY : neutralY);
}

int GearLever::nearestPlace(float y) const {
    int best = kNeutral;
    for (int p : {kReverse, kNeutral, kDrive})
        if (std::abs(placeY(p) - y) < std::abs(placeY(best) - y)) best = p;
    return best;
}

float GearLever::knobYUnder(const PointerEvent& e) const {
    const RectTransform* self = rectTransform();
    // The lever's own space has the pivot at its origin; the knob is anchored at its middle.
    const float y = self ? self->canvasToLocal(e.position).y : e.position.y;
    const float lo = std::min({reverseY, neutralY, driveY});
    const float hi = std::max({reverseY, neutralY, driveY});
    return std::clamp(y, lo, hi);
}

void GearLever::pressStarted(const PointerEvent& e) { dragY_ = knobYUnder(e); }

void GearLever::dragged(const PointerEvent& e) { dragY_ = knobYUnder(e); }

void GearLever::pressEnded(const PointerEvent& e) {
    if (!dragY_) return;
    const float y = e.cancelled ? *dragY_ : knobYUnder(e);
    dragY_.reset();
    if (!e.cancelled) MoveTo(nearestPlace(y));
}

void GearLever::onDisable() {
    Selectable::onDisable();
    dragY_.reset();
}

void GearLever::onUpdate() {
    Selectable::onUpdate();
    if (!knob) return;
    knob->setAnchoredY(dragY_ ? *dragY_ : placeY(position()));
}

}  // namespace bh
