/*
 * Runs a storm as an endless routine. onStart seeds the random source and starts strike(), which
 * waits, shows the flash, waits again and plays the thunder, while flash() runs beside it to
 * switch the object off. The draws all come from random_, so their order shapes the storm that a
 * seed gives.
 */
#include "game/world/Lightning.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace bh {

void Lightning::describe(ComponentType<Lightning>& t) {
    t.field("lightningOffMin", &Lightning::lightningOffMin)
        .field("lightningOffMax", &Lightning::lightningOffMax)
        .field("lightningOnMin", &Lightning::lightningOnMin)
        .field("lightningOnMax", &Lightning::lightningOnMax)
        .field("soundDelayMin", &Lightning::soundDelayMin)
        .field("soundDelayMax", &Lightning::soundDelayMax)
        .field("isLightning", &Lightning::isLightning)
        .field("lightning", &Lightning::lightning)
        .field("Thunder", &Lightning::Thunder)
        .field("seed", &Lightning::seed);
}

void Lightning::onStart() {
    random_.seed(static_cast<std::uint64_t>(seed));
    startRoutine(strike());
}

Routine Lightning::strike() {
    Random& random = random_;
    co_await wait(static_cast<float>(random.range(30, 80)));  // whole seconds, 30..79
    for (;;) {
        // With the default values the first flash comes between 30 + 5 = 35 s and 79 + 30 = 109 s
        // after the start.
        co_await wait(random.range(lightningOffMin, lightningOffMax));
        if (isLightning && lightning) {
            lightning->setActive(true);
            // A routine of its own, so the sound delay counts from the start of the flash, not its
            // end.
            startRoutine(flash(random.range(lightningOnMin, lightningOnMax)));
        }
        co_await wait(random.range(soundDelayMin, soundDelayMax));
        playThunder();
        ++strikes_;
        co_await wait(static_cast<float>(random.range(30, 80)));
    }
}

// The flash ends by itself after its flash time, so the sky and scene are lit only that long.
Routine Lightning::flash(float seconds) {
    co_await wait(seconds);
    if (lightning && !lightning->isDestroyed()) lightning->setActive(false);
}

void Lightning::playThunder() {
    if (Thunder.empty()) return;
    // The upper bound is excluded, so three clips give index 0, 1 or 2; an empty list has to
    // return before this.
    const std::string& name = Thunder[static_cast<std::size_t>(random_.range(0, static_cast<int>(Thunder.size())))];
    auto* source = gameObject().getComponent<AudioSource>();
    auto* audio = runtime().services().find<AudioSystem>();
    if (!source || !audio) return;
    if (auto clip = audio->clips().find(name)) source->playOneShot(clip);
}

}  // namespace bh
