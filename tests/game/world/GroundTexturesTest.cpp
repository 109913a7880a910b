// The ground's pictures: each repeats without a seam, is about white on average (the world's own
// colours tint it), and the asphalt wears along the lane where the wheels run.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/world/GroundTextures.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"

namespace bh {
namespace {

float luma(const Texture& t, int x, int y) {
    const Color c = t.pixel(x, y);
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The mean step between neighbouring columns (or rows), and the step from the last to the first.
struct Steps {
    float inside = 0.0f;
    float wrap = 0.0f;
};
Steps columnSteps(const Texture& t) {
    Steps s;
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x + 1 < t.width(); ++x) s.inside += std::abs(luma(t, x + 1, y) - luma(t, x, y));
        s.wrap += std::abs(luma(t, 0, y) - luma(t, t.width() - 1, y));
    }
    s.inside /= static_cast<float>(t.height() * (t.width() - 1));
    s.wrap /= static_cast<float>(t.height());
    return s;
}
Steps rowSteps(const Texture& t) {
    Steps s;
    for (int x = 0; x < t.width(); ++x) {
        for (int y = 0; y + 1 < t.height(); ++y) s.inside += std::abs(luma(t, x, y + 1) - luma(t, x, y));
        s.wrap += std::abs(luma(t, x, 0) - luma(t, x, t.height() - 1));
    }
    s.inside /= static_cast<float>(t.width() * (t.height() - 1));
    s.wrap /= static_cast<float>(t.width());
    return s;
}

TEST(GroundTextures, EveryKindRepeatsWithoutASeamAndIsAboutWhiteOnAverage) {
    TextureLibrary library;
    defineGroundTextures(library);
    for (const char* kind : {"asphalt", "paint", "gravel", "grass", "dirt", "concrete"}) {
        SCOPED_TRACE(kind);
        const auto t = library.texture(std::string("ground ") + kind);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->detail());
        EXPECT_EQ(t->detailFrom(), std::string(kind) == "asphalt" || std::string(kind) == "concrete" ? 1 : kFieldDetailFrom);
        EXPECT_EQ(t->wrap(), TextureWrap::Repeat);
        EXPECT_EQ(t->filter(), TextureFilter::Linear);  // mip-mapped
        float mean = 0.0f;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) mean += luma(*t, x, y);
        mean /= static_cast<float>(t->width() * t->height());
        EXPECT_GT(mean, 0.85f);
        EXPECT_LT(mean, 0.97f);
        // Across the wrap a tile steps no more than between its own neighbours (a seam would).
        const Steps across = columnSteps(*t), along = rowSteps(*t);
        EXPECT_LT(across.wrap, across.inside * 1.6f + 0.005f);
        EXPECT_LT(along.wrap, along.inside * 1.6f + 0.005f);
    }
    EXPECT_FALSE(makeGroundTexture("lava"));
}

TEST(GroundTextures, TheAsphaltIsDarkerInTheWheelTracksAlongTheLane) {
    const auto t = makeGroundTexture("asphalt");
    ASSERT_TRUE(t);
    auto columnMean = [&](float u) {
        const int x = static_cast<int>(u * static_cast<float>(t->width()));
        float sum = 0.0f;
        for (int y = 0; y < t->height(); ++y) sum += luma(*t, x, y);
        return sum / static_cast<float>(t->height());
    };
    const float middle = columnMean(0.5f), edge = columnMean(0.05f);
    for (const float track : {0.31f, 0.69f}) {
        SCOPED_TRACE(track);
        EXPECT_LT(columnMean(track), middle * 0.96f);
        EXPECT_LT(columnMean(track), edge * 0.96f);
    }
}

}  // namespace
}  // namespace bh
