/*
 * Turns the player's choices into values within the supported ranges and shadow settings into map
 * sizes.
 */
#include "platform/render/GraphicsSettings.h"

#include <algorithm>

namespace bh {

// Each step doubles the side and so quadruples the texels.
int shadowMapResolution(ShadowSetting setting) {
    switch (setting) {
        case ShadowSetting::Low: return 512;
        case ShadowSetting::Medium: return 1024;
        case ShadowSetting::High: return 2048;
        case ShadowSetting::VeryHigh: return 4096;
    }
    // Reached only by a value outside the enumerators.
    return 1024;
}

void GraphicsSettings::setQualityLevel(int level) { level_ = std::clamp(level, kMinQualityLevel, kMaxQualityLevel); }

void GraphicsSettings::setShadows(ShadowSetting s) {
    shadows_ = s;
    shadowsPicked_ = true;
}

void GraphicsSettings::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 2.0f); }

}  // namespace bh
