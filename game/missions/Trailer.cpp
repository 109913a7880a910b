#include "game/missions/Trailer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/vehicle/AntiLockBrakes.h"
#include "platform/vehicle/TrailerVehicle.h"

namespace bh {

void Trailer::describe(ComponentType<Trailer>& t) {
    t.field("trailerAttachGUI", &Trailer::trailerAttachGUI)
        .field("CanAttach", &Trailer::CanAttach)
        .field("trailer", &Trailer::trailer).required()
        .op("onAttach", &Trailer::onAttach)
        .op("onDeattach", &Trailer::onDeattach);
}

void Trailer::onCreate() {
    if (!trailer) trailer = gameObject().getComponent<TrailerVehicle>();
    if (!trailer) runtime().log().write("Trailer on " + gameObject().path() + ": no TrailerVehicle to brake");
}

void Trailer::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == kHitchTag && CanAttach && trailerAttachGUI) trailerAttachGUI->setActive(true);
}

// Whatever leaves: the button only shows again when the hitch comes back.
void Trailer::onTriggerExit(const Contact&) {
    if (trailerAttachGUI) trailerAttachGUI->setActive(false);
}

void Trailer::onAttach() {
    if (trailerAttachGUI) trailerAttachGUI->setActive(false);
    CanAttach = false;
    if (!trailer) return;
    // Coupled, the trailer brakes with the truck's pedal: keep its wheels from locking.
    if (auto* abs = trailer->gameObject().getComponent<AntiLockBrakes>()) {
        abs->initialize(*trailer);
        abs->setEnabled(true);
    }
}

void Trailer::onDeattach() {
    CanAttach = true;
    // Uncoupled because the trailer itself is being switched off or removed: let it go, or
    // the trailer would switch itself back on in the middle of its own deactivation.
    if (gameObject().isDestroyed() || (trailer && !trailer->isActiveAndEnabled())) return;
    gameObject().setActive(true);
}

}  // namespace bh
