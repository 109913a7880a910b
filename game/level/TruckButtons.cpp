#include "game/level/TruckButtons.h"

#include "game/level/Horn.h"
#include "game/level/PlayerSpawner.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/vehicle/DashboardLight.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/VehicleCameras.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"

namespace bh {

void TruckButtons::describe(ComponentType<TruckButtons>& t) {
    t.field("playerSpawner", &TruckButtons::playerSpawner).required()
        .field("leftIndicator", &TruckButtons::leftIndicator)
        .field("rightIndicator", &TruckButtons::rightIndicator)
        .field("handbrake", &TruckButtons::handbrake)
        .op("RequestCoupling", &TruckButtons::RequestCoupling)
        .op("NextCamera", &TruckButtons::NextCamera)
        .op("ToggleEngine", &TruckButtons::ToggleEngine)
        .op("ToggleLeftBlinker", &TruckButtons::ToggleLeftBlinker)
        .op("ToggleRightBlinker", &TruckButtons::ToggleRightBlinker)
        .op("SetHazard", &TruckButtons::SetHazard)
        .op("ToggleHazard", &TruckButtons::ToggleHazard)
        .op("ToggleHandbrake", &TruckButtons::ToggleHandbrake)
        .op("SetHandbrake", &TruckButtons::SetHandbrake)
        .op("PlayHorn", &TruckButtons::PlayHorn)
        .op("StopHorn", &TruckButtons::StopHorn);
}

GameObject* TruckButtons::truck() const {
    GameObject* t = playerSpawner ? playerSpawner->GetSpawnedTruck() : nullptr;
    return t && !t->isDestroyed() ? t : nullptr;
}

VehicleController* TruckButtons::vehicle() const {
    GameObject* t = truck();
    return t ? t->getComponent<VehicleController>() : nullptr;
}

namespace {
template <class T>
T* onTruck(GameObject* truck) {
    return truck ? truck->getComponentInChildren<T>() : nullptr;
}
}  // namespace

void TruckButtons::RequestCoupling() {
    // Whether a trailer is in reach is the hitch's call; out of reach nothing happens.
    if (auto* hitch = onTruck<TrailerHitch>(truck())) hitch->couple();
}

void TruckButtons::NextCamera() {
    if (auto* cameras = onTruck<VehicleCameras>(truck())) cameras->NextCamera();
}

void TruckButtons::ToggleEngine() {
    if (VehicleController* v = vehicle()) v->toggleEngine();
}

void TruckButtons::ToggleLeftBlinker() {
    if (auto* lights = onTruck<VehicleLights>(truck())) lights->ToggleLeftBlinker();
}

void TruckButtons::ToggleRightBlinker() {
    if (auto* lights = onTruck<VehicleLights>(truck())) lights->ToggleRightBlinker();
}

void TruckButtons::SetHazard(bool on) {
    if (auto* lights = onTruck<VehicleLights>(truck())) lights->setHazard(on);
}

void TruckButtons::ToggleHazard() {
    if (auto* lights = onTruck<VehicleLights>(truck())) lights->ToggleHazard();
}

void TruckButtons::SetHandbrake(bool on) {
    const bool released = handbrake && !on;
    handbrake = on;
    // At once, so the indicator shows it this frame; released, the truck rolls again even
    // where no driver input rewrites its input every frame.
    if (VehicleController* v = vehicle()) {
        v->setParkingBrake(on);
        if (on || released) v->input().handbrake = on ? 1.0f : 0.0f;
    }
}

void TruckButtons::PlayHorn() {
    if (auto* horn = onTruck<Horn>(truck())) horn->playHorn();
}

void TruckButtons::StopHorn() {
    if (auto* horn = onTruck<Horn>(truck())) horn->stopHorn();
}

void TruckButtons::onStart() {
    if (!playerSpawner)
        for (const auto& o : scene().objects())
            if (auto* s = o->getComponent<PlayerSpawner>()) {
                playerSpawner = s;
                break;
            }
    connectIndicators();
}

void TruckButtons::connectIndicators() {
    GameObject* t = truck();
    if (t == connectedTruck_) return;
    connectedTruck_ = t;
    auto* lights = onTruck<VehicleLights>(t);
    if (!lights) return;
    // The truck template leaves its blinker lamps to the level: the HUD's buttons are them.
    if (leftIndicator) lights->leftIndicator = leftIndicator;
    if (rightIndicator) lights->rightIndicator = rightIndicator;
}

void TruckButtons::onLateUpdate() {
    connectIndicators();
    VehicleController* v = vehicle();
    if (!v) return;
    // The truck's parking brake is the one latch: the handbrake key sets and releases it too. A
    // truck spawned anew (the tow service) takes over what was set.
    if (v != brakedTruck_) v->setParkingBrake(handbrake || v->parkingBrake());
    brakedTruck_ = v;
    handbrake = v->parkingBrake();
    // The driver input rewrites the truck's input every frame; set after it, the handbrake
    // holds through the next physics steps and reads as applied to the level controller.
    if (handbrake) v->input().handbrake = 1.0f;
}

}  // namespace bh
