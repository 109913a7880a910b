/*
 * Keeps one read-only table of settings and hands out its rows by level number.
 */
#include "platform/render/QualityLevel.h"

#include <algorithm>

namespace bh {

namespace {
// Rows are found by position, so each must sit at its own level number; the last three omit
// effectsPass and get its default, true.
constexpr QualityLevel kLevels[] = {
    {0, "Fastest", false, 1, 0.0f, 0, 0.40f, 0.020f, 0, false, ShadowSetting::Low, false},
    {1, "Fast", true, 1, 40.0f, 0, 0.55f, 0.012f, 2, false, ShadowSetting::Low, false},
    {2, "Simple", true, 2, 60.0f, 0, 0.70f, 0.006f, 4, true, ShadowSetting::Medium, false},
    {3, "Good", true, 2, 80.0f, 2, 0.85f, 0.003f, 4, true, ShadowSetting::High},
    {4, "Beautiful", true, 4, 100.0f, 2, 1.00f, 0.0015f, 4, true, ShadowSetting::High},
    {5, "Fantastic", true, 36, 150.0f, 4, 1.00f, 0.0f, 4, true, ShadowSetting::VeryHigh},
};
}  // namespace

const QualityLevel& qualityLevel(int level) {
    return kLevels[std::clamp(level, kMinQualityLevel, kMaxQualityLevel)];
}

}  // namespace bh
