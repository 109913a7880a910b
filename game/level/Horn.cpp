#include "game/level/Horn.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void Horn::describe(ComponentType<Horn>& t) {
    t.field("horn", &Horn::horn).op("playHorn", &Horn::playHorn).op("stopHorn", &Horn::stopHorn);
}

void Horn::onCreate() {
    if (!horn) horn = gameObject().getComponent<AudioSource>();
}

void Horn::playHorn() {
    // Pressing again while it sounds keeps the one tone going instead of restarting it.
    if (horn && !horn->isPlaying()) horn->play();
}

void Horn::stopHorn() {
    if (horn) horn->stop();
}

}  // namespace bh
