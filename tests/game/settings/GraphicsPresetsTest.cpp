#include <optional>

#include <gtest/gtest.h>

#include "game/settings/GraphicsPresets.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/QualityLevel.h"

namespace bh {
namespace {

// The presets' table as README.md and QualityLevel.h give it.
struct PresetRow {
    int stored;
    int level;
    bool shadows;
    int taps;
    int shadowMap;  // texels a side, after the preset
    int msaa;
};

TEST(GraphicsPresets, EachStoredPresetGivesItsDocumentedLevelShadowsAndMultisampling) {
    const PresetRow rows[] = {
        {1, 0, false, 1, 512, 0},  // Low picks no shadow map: the level's own
        {2, 2, true, 2, 1024, 0},
        {3, 4, true, 4, 4096, 2},
    };
    for (const PresetRow& r : rows) {
        SCOPED_TRACE(r.stored);
        const std::optional<GraphicPreset> preset = graphicPreset(r.stored);
        ASSERT_TRUE(preset);
        GraphicsSettings settings;  // level 3 with its own shadow map, as the renderer starts
        settings.setQualityLevel(preset->qualityLevel);
        if (preset->shadows) settings.setShadows(*preset->shadows);
        const QualityLevel& q = settings.quality();
        EXPECT_EQ(q.level, r.level);
        EXPECT_EQ(q.shadows, r.shadows);
        EXPECT_EQ(q.shadowTaps, r.taps);
        EXPECT_EQ(settings.shadowResolution(), r.shadowMap);
        EXPECT_EQ(q.msaaSamples, r.msaa);
    }
    for (int unknown : {0, 4, -1}) EXPECT_FALSE(graphicPreset(unknown)) << unknown;
}

}  // namespace
}  // namespace bh
