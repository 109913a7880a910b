#pragma once
// What the settings panels put on the renderer for each stored preset: "gameGraphic" 1, 2, 3 pick
// a quality level and shadow map, "gameResolution" 1, 2, 3 a render-resolution factor. Shared by
// the full and the compact panel so the two can never disagree.

#include <optional>

#include "platform/render/QualityLevel.h"

namespace bh {

class Runtime;

struct GraphicPreset {
    int qualityLevel = 0;
    std::optional<ShadowSetting> shadows;  // none: the shadow map is left as it is
};

// Stored "gameGraphic" values: 1 low, 2 high, 3 ultra. A list entry stores entry + 1.
inline constexpr int kGraphicLow = 1;
inline constexpr int kGraphicHigh = 2;
inline constexpr int kGraphicUltra = 3;

// The preset of a stored "gameGraphic" value; nothing for a value outside 1 … 3.
std::optional<GraphicPreset> graphicPreset(int stored);
// The factor of a stored "gameResolution" value (1 → 0.6, 2 → 0.95, 3 → 1.2); nothing otherwise.
std::optional<float> resolutionFactor(int stored);

// Put a preset or a factor on the renderer; a run without one (headless tests) skips it.
void applyGraphicPreset(Runtime& runtime, const GraphicPreset& preset);
// The stored "gameGraphic" preset, as every scene puts it on when it starts (the settings panels
// that would do it are hidden then); an unknown value leaves the renderer as it is.
void applyStoredGraphicPreset(Runtime& runtime);
void applyResolutionFactor(Runtime& runtime, float factor);

}  // namespace bh
