/*
 * Connects a truck's events to the level's managers and changes the truck's own look. The
 * operations registered in describe() are the way in: the engine, gear and fuel relays each check
 * the pointer they need, run findCollaborators() when it is null, and do nothing if it stays null.
 * EngineToggle needs no manager, since it works on the truck's own objects and material slots.
 * Rain is settled once in onStart, from the level controller.
 */
#include "game/level/TruckUtils.h"

#include <string>

#include "game/cameras/CameraInsideVehicle.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "game/missions/FuelManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/MaterialCodec.h"
#include "platform/render/MeshRenderer.h"

namespace bh {

namespace {
// Gives null both when no object has the name and when the object lacks the component, so callers
// test one result for either case.
template <class T>
T* componentOn(const Scene& scene, const char* name) {
    const GameObject* o = scene.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void TruckUtils::describe(ComponentType<TruckUtils>& t) {
    t.field("manager", &TruckUtils::manager)
        .field("uiManager", &TruckUtils::uiManager)
        .field("fuel", &TruckUtils::fuel)
        .field("isRain", &TruckUtils::isRain)
        .field("rainEffect", &TruckUtils::rainEffect)
        .field("snowEffect", &TruckUtils::snowEffect)
        .field("MainCameraRainEffect", &TruckUtils::MainCameraRainEffect)
        .field("Dashcamera", &TruckUtils::Dashcamera)
        .field("isEngineStarter", &TruckUtils::isEngineStarter)
        .field("DashboardIndex", &TruckUtils::DashboardIndex)
        .field("DashboardSpeedoIndex", &TruckUtils::DashboardSpeedoIndex)
        .field("DrlON", &TruckUtils::DrlON)
        .field("DrlOFF", &TruckUtils::DrlOFF)
        .field("Buttons", &TruckUtils::Buttons)
        .field("SpeedoMeter", &TruckUtils::SpeedoMeter)
        .field("DashON", &TruckUtils::DashON)
        .field("DashOFF", &TruckUtils::DashOFF)
        .field("ButtonsON", &TruckUtils::ButtonsON)
        .field("ButtonsOFF", &TruckUtils::ButtonsOFF)
        .field("Map", &TruckUtils::Map)
        .field("DrlIndex", &TruckUtils::DrlIndex)
        .field("DrlMesh", &TruckUtils::DrlMesh)
        .field("DrlOnMaterial", &TruckUtils::DrlOnMaterial)
        .field("DrlOffMaterial", &TruckUtils::DrlOffMaterial)
        .field("SpeedoNeedle", &TruckUtils::SpeedoNeedle)
        .op("StartEngine", &TruckUtils::StartEngine)
        .op("StopEngine", &TruckUtils::StopEngine)
        .op("CurrGear", &TruckUtils::CurrGear)
        .op("OOF", &TruckUtils::OOF)
        .op("EngineToggle", &TruckUtils::EngineToggle)
        .op("ShowSnowEffect", &TruckUtils::ShowSnowEffect);
}

void TruckUtils::onStart() {
    findCollaborators();
    // Replaces whatever the field was set to: with no manager, `isRain` becomes false.
    isRain = manager && manager->isRain;
    // The camera effect and the windscreen drops depend on `rainEffect` being there too. A dry
    // start switches nothing off, so these objects keep the state they already had.
    if (isRain && rainEffect) {
        rainEffect->setActive(true);
        setActive(MainCameraRainEffect, true);
        if (Dashcamera) Dashcamera->isRainDrops = true;
    }
}

void TruckUtils::findCollaborators() {
    // A truck outside a level (the test track, the garage) finds none of them and only
    // switches its own dashboard; references set by hand stay when no such object exists.
    if (auto* m = componentOn<GameManager>(scene(), "GameManager")) manager = m;
    if (auto* u = componentOn<UIManager>(scene(), "UIManager")) uiManager = u;
    if (auto* f = componentOn<FuelManager>(scene(), "FuelManager")) fuel = f;
}

// The engine may start before this component has started (a template that starts it at once):
// a relay that finds no collaborator yet looks for them itself.
void TruckUtils::StartEngine() {
    if (!uiManager) findCollaborators();
    if (uiManager) uiManager->StartEngine();
}

void TruckUtils::StopEngine() {
    if (!uiManager) findCollaborators();
    if (uiManager) uiManager->StopEngine();
}

void TruckUtils::CurrGear() {
    // The search refreshes all three pointers, not just the one missing here, and is repeated on
    // each call for as long as this one stays null.
    if (!manager) findCollaborators();
    if (manager) manager->CurrentGear();
}

void TruckUtils::OOF() {
    if (!fuel) findCollaborators();
    if (fuel) fuel->RunOutOfFuel();
}

void TruckUtils::EngineToggle(bool isStarted) {
    // `DrlOFF` is switched only together with `DrlON`; a truck that has just the unlit part keeps
    // it as it is.
    if (DrlON) {
        setActive(DrlOFF, !isStarted);
        DrlON->setActive(isStarted);
    }
    // Each swap stands alone: one with no renderer or no material is skipped and the others still
    // happen.
    putMaterial(DrlMesh, DrlIndex, isStarted ? DrlOnMaterial : DrlOffMaterial);
    putMaterial(Buttons, DashboardIndex, isStarted ? ButtonsON : ButtonsOFF);
    putMaterial(SpeedoMeter, DashboardSpeedoIndex, isStarted ? DashON : DashOFF);
    setActive(Map, isStarted);
    setActive(SpeedoNeedle, isStarted);
}

// Unlike rain, snow is not looked at in onStart; it changes only when this is called.
void TruckUtils::ShowSnowEffect(bool isSnow) { setActive(snowEffect, isSnow); }

// Replaces one entry in a renderer's material list. A null material means there is nothing to put
// on, so the present look stays.
void TruckUtils::putMaterial(MeshRenderer* renderer, int slot, const std::shared_ptr<Material>& material) const {
    if (!renderer || !material) return;
    auto slots = renderer->materials();
    // Valid slots run from 0 to size - 1: with two materials, slot 2 is logged and refused. The
    // negative test comes first because -1 cast to size_t would turn into a huge number.
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) {
        // A slot past the mesh's list is a template mistake: say where, and leave the look.
        runtime().log().write(renderer->gameObject().path() + ": TruckUtils: no material slot " + std::to_string(slot));
        return;
    }
    slots[static_cast<std::size_t>(slot)] = material;
    // The whole list goes back with a single entry changed, so the mesh's other slots keep their
    // materials.
    renderer->setMaterials(std::move(slots));
}

}  // namespace bh
