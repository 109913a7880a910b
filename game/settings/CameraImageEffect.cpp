/*
 * Looks up the post-processing component on its own object once, then sets it from the profile on
 * each enable, so a changed choice shows at the next enable and not at once.
 */
#include "game/settings/CameraImageEffect.h"

#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/PostProcessing.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

void CameraImageEffect::describe(ComponentType<CameraImageEffect>& t) {
    t.field("postEffect", &CameraImageEffect::postEffect);
}

// Assigns without a condition, so a reference set earlier through the field is replaced.
void CameraImageEffect::onCreate() { postEffect = gameObject().getComponent<PostProcessing>(); }

void CameraImageEffect::onEnable() {
    if (!postEffect) return;
    postEffect->setEnabled(runtime().service<KeyValueStore>().getInt(profile::isEffectEnable) == 0);
}

}  // namespace bh
