/*
 * Starts a brief scale punch on its own transform whenever it is enabled, provided sizePunch is
 * set and a Tweens service is there to run it.
 */
#include "game/world/textEffect.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"

namespace bh {

void textEffect::describe(ComponentType<textEffect>& t) { t.field("sizePunch", &textEffect::sizePunch); }

void textEffect::onEnable() {
    if (!sizePunch) return;
    if (Tweens* tweens = runtime().services().find<Tweens>())
        tweens->punchScale(transform(), glm::vec3(0.05f), 0.25f, 1, 1.0f);
}

}  // namespace bh
