/*
 * Copies a scene's environment values to and from one settings struct, and keeps the component
 * listed in the scene's RenderWorld while it is enabled.
 */
#include "platform/render/Environment.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace bh {

EnvironmentSettings Environment::settings() const {
    // The values are matched by position, so they must follow the declaration order in
    // EnvironmentSettings; two swapped colours would still compile.
    return {skyTop_, skyHorizon_, ambientSky_, ambientGround_, fog_, fogColor_, fogStart_, fogEnd_, filmic_};
}

void Environment::setSettings(const EnvironmentSettings& s) {
    skyTop_ = s.skyTop;
    skyHorizon_ = s.skyHorizon;
    ambientSky_ = s.ambientSky;
    ambientGround_ = s.ambientGround;
    fog_ = s.fog;
    fogColor_ = s.fogColor;
    fogStart_ = s.fogStart;
    fogEnd_ = s.fogEnd;
    filmic_ = s.filmic;
}

void Environment::onEnable() { RenderWorld::of(scene()).add(*this); }

void Environment::onDisable() {
    if (auto* w = RenderWorld::find(scene())) w->remove(*this);
}

}  // namespace bh
