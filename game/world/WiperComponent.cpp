/*
 * Switches the wipers on and off and drives the drops on the windscreen through one material
 * value. The toggle flips the state first, then sets the light and starts or stops the sweep.
 * While the blades move, their animation calls back to set the drops and play the stroke sound;
 * after a stop, a timed routine writes the same value instead.
 */
#include "game/world/WiperComponent.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/AnimationController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/DashboardLight.h"

namespace bh {

void WiperComponent::describe(ComponentType<WiperComponent>& t) {
    t.field("isRunning", &WiperComponent::isRunning)
        .field("frontWindow", &WiperComponent::frontWindow)
        .op("Wiper", &WiperComponent::Wiper)
        .op("RunWiper", &WiperComponent::RunWiper)
        .op("StopWiper", &WiperComponent::StopWiper)
        .op("ClearRainDrops", &WiperComponent::ClearRainDrops)
        .field("sweepClip", &WiperComponent::sweepClip)
        .op("showRainDrops", &WiperComponent::showRainDrops)
        .op("sweepSound", &WiperComponent::sweepSound);
}

void WiperComponent::onStart() {
    anim = gameObject().getComponent<AnimationController>();
    // Other objects may be called "Wiper" too (the HUD's button, a rig): take the one that is a light.
    for (const auto& o : scene().objects()) {
        // Destroyed objects can still be in the scene's list, so they are passed over. If no match
        // has a DashboardLight, light stays null and the wipers work without it.
        if (o->name() != kLightName || o->isDestroyed()) continue;
        if (auto* l = o->getComponent<DashboardLight>()) {
            light = l;
            break;
        }
    }
}

void WiperComponent::Wiper() {
    // This must come before RunWiper, which does nothing while isRunning is false.
    isRunning = !isRunning;
    if (light) light->setOn(isRunning);
    if (isRunning) RunWiper();
    else StopWiper();
}

void WiperComponent::RunWiper() {
    // The rig's sweep loops once started; the trigger only starts it.
    if (isRunning && anim) anim->setTrigger(kRunParameter);
}

void WiperComponent::StopWiper() {
    // Not cancelled by switching on again: an off, on, off runs two returns side by side.
    if (windowShown()) startRoutine(dropsReturn());
    // The reset follows at once; only the drops' return is spread over time.
    if (anim) anim->resetToDefault();
}

bool WiperComponent::windowShown() const { return frontWindow && frontWindow->gameObject().activeInHierarchy(); }

// The window is checked on each write, so a value that falls due while the windscreen is hidden is
// dropped and not made up later.
void WiperComponent::setDistortion(float t) {
    if (!windowShown()) return;
    if (auto material = frontWindow->instanceMaterial(0)) material->setFloat(kDistortion, t);
}

void WiperComponent::ClearRainDrops(float t) { setDistortion(t); }

void WiperComponent::sweepSound() {
    auto* source = gameObject().getComponent<AudioSource>();
    auto* audio = runtime().services().find<AudioSystem>();
    // A missing source or audio system means silence, and so does a clip name the library does not
    // know.
    if (!source || !audio) return;
    if (auto clip = audio->clips().find(sweepClip)) source->playOneShot(clip);
}
void WiperComponent::showRainDrops(float t) { setDistortion(t); }

Routine WiperComponent::dropsReturn() {
    co_await wait(0.8f);
    setDistortion(-1.0f);
    // With the first wait, the values land at 0.8 s (-1), 1.3 s (-2), 1.8 s (-3), 2.3 s (-4) and
    // 2.8 s (-5). Whole-number steps are exact in float, so the -5 pass is not lost to rounding.
    for (float step = -2.0f; step >= -5.0f; step -= 1.0f) {
        co_await wait(0.5f);
        setDistortion(step);
    }
}

}  // namespace bh
