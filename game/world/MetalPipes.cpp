/*
 * Plays a one-shot when a collision begins, looking the clip up at each hit, so a changed name
 * takes effect at the next one; without a source or a clip the hit stays silent.
 */
#include "game/world/MetalPipes.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace bh {

void MetalPipes::describe(ComponentType<MetalPipes>& t) {
    t.field("sfx", &MetalPipes::sfx).field("clip", &MetalPipes::clip);
}

void MetalPipes::onCollisionEnter(const Contact&) {
    if (!sfx) return;
    std::shared_ptr<AudioClip> c;
    if (!clip.empty()) {
        if (auto* audio = runtime().services().find<AudioSystem>()) c = audio->clips().find(clip);
    } else {
        c = sfx->clip();
    }
    if (c) sfx->playOneShot(c);
}

}  // namespace bh
