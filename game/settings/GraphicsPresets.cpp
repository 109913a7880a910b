/*
 * Turns stored preset numbers into renderer settings in two separate steps: a lookup that yields
 * nothing for an unknown number, and an apply step that does nothing without a render system.
 * Callers can therefore reject a bad number before they store or apply it.
 */
#include "game/settings/GraphicsPresets.h"

#include "game/profile/ProfileKeys.h"
#include "platform/core/Runtime.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

std::optional<GraphicPreset> graphicPreset(int stored) {
    switch (stored) {
        case kGraphicLow: return GraphicPreset{0, std::nullopt};
        case kGraphicHigh: return GraphicPreset{2, ShadowSetting::Medium};
        case kGraphicUltra: return GraphicPreset{4, ShadowSetting::VeryHigh};
        default: return std::nullopt;
    }
}

std::optional<float> resolutionFactor(int stored) {
    switch (stored) {
        case 1: return kRenderScaleLow;
        case 2: return kRenderScaleMedium;
        case 3: return kRenderScaleHigh;
        default: return std::nullopt;
    }
}

void applyGraphicPreset(Runtime& runtime, const GraphicPreset& preset) {
    RenderSystem* render = runtime.services().find<RenderSystem>();
    if (!render) return;
    // The quality level goes first, so a preset's own shadow choice is the last one written.
    // Stored 2 sets level 2 and then Medium shadows; stored 1 sets level 0 and makes no shadow
    // call.
    render->settings().setQualityLevel(preset.qualityLevel);
    if (preset.shadows) render->settings().setShadows(*preset.shadows);
}

void applyStoredGraphicPreset(Runtime& runtime) {
    const KeyValueStore* store = runtime.services().find<KeyValueStore>();
    if (!store) return;
    if (const auto preset = graphicPreset(store->getInt(profile::gameGraphic))) applyGraphicPreset(runtime, *preset);
}

void applyResolutionFactor(Runtime& runtime, float factor) {
    if (RenderSystem* render = runtime.services().find<RenderSystem>()) render->settings().setRenderScale(factor);
}

}  // namespace bh
