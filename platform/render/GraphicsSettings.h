#pragma once
// The player's graphics choices: the quality level, the shadow setting (the shadow map's
// resolution), the render scale (the 3D view is drawn at this share of the window and scaled to
// it; the interface is always drawn at full size) and the post-processing switch.

#include "platform/render/QualityLevel.h"

namespace bh {

int shadowMapResolution(ShadowSetting setting);

// The render scales the settings menu offers.
inline constexpr float kRenderScaleLow = 0.6f;
inline constexpr float kRenderScaleMedium = 0.95f;
inline constexpr float kRenderScaleHigh = 1.2f;

class GraphicsSettings {
public:
    int qualityLevelIndex() const { return level_; }
    const QualityLevel& quality() const { return qualityLevel(level_); }
    void setQualityLevel(int level);

    // The quality level's shadow map until setShadows picks one; followLevelShadows goes back.
    ShadowSetting shadows() const { return shadowsPicked_ ? shadows_ : quality().shadowMap; }
    void setShadows(ShadowSetting s);
    void followLevelShadows() { shadowsPicked_ = false; }
    int shadowResolution() const { return shadowMapResolution(shadows()); }

    float renderScale() const { return renderScale_; }
    // Clamped to 0.25 … 2.
    void setRenderScale(float scale);

    bool postProcessing() const { return postProcessing_; }
    void setPostProcessing(bool on) { postProcessing_ = on; }

private:
    int level_ = 3;
    ShadowSetting shadows_ = ShadowSetting::High;
    bool shadowsPicked_ = false;
    float renderScale_ = 1.0f;
    bool postProcessing_ = true;
};

}  // namespace bh
