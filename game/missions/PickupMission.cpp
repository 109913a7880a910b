/*
 * Runs a loading bay from first contact to loaded trailer. PickupTrigger sensors set the contact
 * flags, onUpdate turns them into a marker colour and a countdown, and the countdown calls
 * CargoPickup, which starts the fade sequence. Both that sequence and a resumed job go through
 * putCargoOn, so they leave the same state behind. isParked is the one-way switch that ends all
 * sensor work.
 */
#include "game/missions/PickupMission.h"

#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "platform/vehicle/TrailerVehicle.h"

namespace bh {

void PickupMission::describe(ComponentType<PickupMission>& t) {
    t.field("wayPointCurr", &PickupMission::wayPointCurr).required()
        .field("wayPoint", &PickupMission::wayPoint).required()
        .field("FadeScreen", &PickupMission::FadeScreen).required()
        .field("TrailerUI", &PickupMission::TrailerUI).required()
        .field("FinalTrailerUI", &PickupMission::FinalTrailerUI).required()
        .field("Cargo", &PickupMission::Cargo).required()
        .field("t1", &PickupMission::t1)
        .field("t2", &PickupMission::t2)
        .field("t3", &PickupMission::t3)
        .field("t4", &PickupMission::t4)
        .field("ParkingRenderer", &PickupMission::ParkingRenderer).required()
        .field("isParked", &PickupMission::isParked)
        .field("isCargoLoaded", &PickupMission::isCargoLoaded)
        .field("trailerController", &PickupMission::trailerController).required()
        .op("CargoPickup", &PickupMission::CargoPickup);
}

void PickupMission::onStart() {
    setMarker(kEmptyColor);
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    // The save must belong to this very scene, otherwise a checkpoint reached with cargo in
    // another level would load the trailer here.
    const bool resumed = store.getInt(profile::checkpoint) == profile::kDone &&
                         store.getInt(profile::SaveScene) == scene().buildIndex();
    if (resumed && store.getInt(profile::checkpointCargo) == 1) {
        isParked = true;
        putCargoOn();
    }
}

void PickupMission::onUpdate() {
    if (isParked) return;
    const bool all = allSensors();
    isCargoLoaded = all;
    setMarker(all ? kContactColor : kEmptyColor);
    // One countdown per full contact: it starts as the last sensor comes in and any loss ends it.
    if (all && !wasInContact_ && !countdown_.running()) countdown_ = startRoutine(countdown());
    // A single lost sensor discards the time so far: contact broken after 2.9 s needs a full 3 s
    // again.
    if (!all) countdown_.stop();
    // Updated last, so that the test above compares this frame with the one before.
    wasInContact_ = all;
}

Routine PickupMission::countdown() {
    co_await wait(kCountdown);
    CargoPickup();
}

// Checked again here: the countdown may end after the trailer has gone.
void PickupMission::CargoPickup() {
    if (isParked || !isCargoLoaded) return;
    // Set before the sequence starts, so a second call cannot start another one, and onUpdate
    // leaves the marker green.
    isParked = true;
    startRoutine(loading());
}

// The waits and fades run on real time: the sequence finishes even if the player pauses.
Routine PickupMission::loading() {
    // Counted from here, the screen is fully dark at 1.5 s, the cargo appears at 2.5 s, the fade
    // back runs from 5.5 to 7 s and the screen object goes off at 8.5 s. Each hold has to outlast
    // the 1.5 s fade before it, or the cargo would pop in visibly or the fade would be cut short.
    FadeScreen->setActive(true);
    fadeTo(1.0f);
    co_await waitRealtime(kFadeOutHold);

    putCargoOn();
    co_await waitRealtime(kLoadedHold);

    fadeTo(0.0f);
    co_await waitRealtime(kFadeInHold);
    FadeScreen->setActive(false);
}

void PickupMission::putCargoOn() {
    wayPointCurr->setActive(false);
    wayPoint->setActive(true);
    Cargo->setActive(true);
    TrailerUI->setActive(false);
    FinalTrailerUI->setActive(true);
    RigidBody* body = trailerController ? trailerController->body() : nullptr;
    if (!body && trailerController) body = trailerController->gameObject().getComponent<RigidBody>();
    // With no body from the controller or on the trailer's own object, the mass stays as it was
    // while route, cargo and HUD still change.
    if (body) body->setMass(kLoadedMass);
}

void PickupMission::setMarker(const Color& c) {
    if (!ParkingRenderer) return;
    auto m = ParkingRenderer->instanceMaterial(0);
    // onUpdate comes here every frame until the bay is done, so the colour is written only when it
    // differs.
    if (m->color() != c) m->setColor(c);
}

void PickupMission::fadeTo(float alpha) {
    Image* image = FadeScreen ? FadeScreen->getComponent<Image>() : nullptr;
    Tweens* tweens = runtime().services().find<Tweens>();
    if (!image) return;
    if (!tweens) {
        image->setAlpha(alpha);
        return;
    }
    // An earlier fade still running on this image would fight the new one over the alpha. Without
    // the Tweens service the alpha jumps instead, and the waits in loading keep their length.
    tweens->killBoundTo(image->lifetime());
    tweenAlpha(*tweens, *image, alpha, kFadeSeconds).realTime();
}

}  // namespace bh
