/*
 * Checks how a DrawList2D is cut into index ranges, each drawn by one variant. The fixture tests
 * fill a list with quads and text, then have overlayRuns split its batches. They check that no
 * quad is skipped or given a variant that lacks something it needs, and that large panels get a
 * run of their own while small ones are merged. The remaining tests need no font: one maps needs
 * to variants, the other asks which whole pixels opaque quads cover.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/OverlayRuns.h"
#include "platform/render/Texture.h"

namespace bh {
namespace {

class OverlayRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The library is a temporary that is gone after this line; the shared pointer keeps the
        // font for the rest of the test.
        font = FontLibrary(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "fonts").defaultFont(&error);
        ASSERT_TRUE(font) << error;
    }
    // The runs of the list's only batch.
    std::vector<OverlayRun> runs() {
        EXPECT_EQ(list.batches().size(), 1u);
        std::vector<OverlayRun> out;
        overlayRuns(list, list.batches()[0], out);
        return out;
    }
    DrawList2D list;
    std::shared_ptr<Font> font;
    Texture icon{4, 4};
    QuadStyle plain{{0.1f, 0.1f, 0.1f, 0.7f}};
    QuadStyle rounded{{0.1f, 0.1f, 0.1f, 0.7f}, nullptr, {0, 0, 1, 1}, 12.0f};
};

TEST_F(OverlayRunsTest, EveryQuadIsDrawnOnceInOrderByAVariantThatDoesAllItNeeds) {
    list.rect({0, 0, 1280, 60}, plain);
    list.rect({20, 100, 300, 180}, rounded);
    list.text(*font, 20.0f, "ENGINE", {40, 150}, {1, 1, 1, 1});
    list.rect({400, 100, 480, 180}, {{1, 1, 1, 1}, &icon});
    list.rect({500, 100, 580, 180}, {{0, 1, 0, 0.8f}, nullptr, {0, 0, 1, 1}, 40.0f, 0.6f});  // a gauge
    list.pushClip({600, 100, 700, 140});
    list.rect({600, 100, 700, 200}, plain);  // reaches out of its clip
    list.text(*font, 20.0f, "scrolled", {610, 130}, {1, 1, 1, 1});
    list.popClip();
    list.rect({0, 600, 1280, 720}, plain);

    ASSERT_EQ(list.batches().size(), 3u);  // the font's, the icon's, the font's again
    for (const UiBatch& batch : list.batches()) {
        std::vector<OverlayRun> r;
        overlayRuns(list, batch, r);
        ASSERT_FALSE(r.empty());
        // Where the next run has to start. Runs that each begin here and finally reach the batch's
        // end leave no gap and draw nothing twice.
        std::uint32_t next = batch.firstIndex;
        for (const OverlayRun& run : r) {
            EXPECT_EQ(run.firstIndex, next);
            EXPECT_EQ(run.indexCount % 6, 0u);
            EXPECT_NE(std::find(std::begin(kOverlayVariants), std::end(kOverlayVariants), run.variant),
                      std::end(kOverlayVariants));
            for (std::uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; i += 6) {
                const std::uint32_t needs = overlayNeeds(&list.vertices()[list.indices()[i]]);
                // The mask leaves the bits a quad needs but its variant lacks. Extra features in
                // the variant are allowed, since merged runs rely on them.
                EXPECT_EQ(needs & ~run.variant, 0u) << "quad " << i / 6 << " needs " << needs << ", drawn by " << run.variant;
            }
            next += run.indexCount;
        }
        EXPECT_EQ(next, batch.firstIndex + batch.indexCount);
    }
}

TEST_F(OverlayRunsTest, BigPlainPanelsSkipTheTextureWhileALabelsGlyphsShareOneDraw) {
    list.rect({0, 0, 640, 360}, rounded);
    list.text(*font, 24.0f, "Find the trailer", {20, 40}, {1, 1, 1, 1});
    list.rect({0, 360, 1280, 720}, plain);
    // Both panels are large, 640 × 360 and 1280 × 360 pixels, so they are worth a run of their own
    // on either side of the text. The last needs no feature at all, hence variant 0.
    const std::vector<OverlayRun> r = runs();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].variant, kOverlayRounded);
    EXPECT_EQ(r[0].indexCount, 6u);
    EXPECT_EQ(r[1].variant, kOverlayTextured);
    EXPECT_EQ(r[1].indexCount, 6u * 14u);  // the glyphs with ink: no space
    EXPECT_EQ(r[2].variant, 0u);
}

TEST_F(OverlayRunsTest, SmallNeighboursRideAlongRatherThanCostADrawEach) {
    // A button's small backdrop between two labels: cheaper to shade as text than to draw apart.
    list.text(*font, 14.0f, "TOW", {10, 20}, {1, 1, 1, 1});
    list.rect({60, 5, 80, 25}, rounded);
    list.text(*font, 14.0f, "HAZARD", {90, 20}, {1, 1, 1, 1});
    const std::vector<OverlayRun> r = runs();
    // The backdrop covers just 20 × 20 = 400 pixels, so all ten quads (3 letters, the backdrop, 6
    // letters) go out together. The shared variant must then hold the needs of both kinds.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].variant, kOverlayTextured | kOverlayRounded);
}

TEST(OverlayVariant, IsThePlainestBuiltVariantHoldingTheNeeds) {
    const struct {
        std::uint32_t needs, variant;
    } cases[] = {
        {0u, 0u},
        {kOverlayRounded, kOverlayRounded},
        {kOverlayTextured, kOverlayTextured},
        {kOverlayTextured | kOverlayRounded, kOverlayTextured | kOverlayRounded},
        {kOverlayRadial, kOverlayAll},
        {kOverlayClipped | kOverlayRounded, kOverlayAll},
    };
    // Needs without a variant of their own fall back to kOverlayAll: kOverlayRadial does so even
    // alone, as does clipping together with rounded corners.
    for (const auto& c : cases) EXPECT_EQ(overlayVariant(c.needs), c.variant) << c.needs;
}

TEST(OpaqueOverlayRects, AreTheWholePixelsOfUprightOpaquePlainQuadsCountedFromTheBottom) {
    Texture picture(2, 2);
    const QuadStyle opaque{{0.9f, 0.9f, 0.8f, 1.0f}};
    // The bounds of this quad run from (90, 100) to (150, 160), but a corner such as (90, 100)
    // lies outside the quad itself.
    const glm::vec2 turned[4] = {{100, 100}, {150, 110}, {140, 160}, {90, 150}};
    const struct {
        const char* what;
        PixelRect rect;
        QuadStyle style;
        PixelRect clip;
        // Holds x, y, width and height, with y counted up from the bottom of a target 720 high.
        // Edges round inwards so that partly covered pixels are left out: the banner's 426.7 to
        // 853.3 becomes 427 to 853, 426 wide, and its lower edge 66.7 becomes 66, so y = 720 - 66
        // = 654.
        std::vector<glm::ivec4> covered;
    } cases[] = {
        {"an opaque banner", {426.7f, 0.0f, 853.3f, 66.7f}, opaque, {-1e9f, -1e9f, 1e9f, 1e9f}, {{427, 654, 426, 66}}},
        {"cut by its clip", {0, 0, 100, 100}, opaque, {50, 20, 300, 300}, {{50, 620, 50, 80}}},
        {"translucent", {0, 0, 100, 100}, {{0, 0, 0, 0.9f}}, {-1e9f, -1e9f, 1e9f, 1e9f}, {}},
        {"rounded", {0, 0, 100, 100}, {{0, 0, 0, 1}, nullptr, {0, 0, 1, 1}, 8.0f}, {-1e9f, -1e9f, 1e9f, 1e9f}, {}},
        {"a picture", {0, 0, 100, 100}, {{1, 1, 1, 1}, &picture}, {-1e9f, -1e9f, 1e9f, 1e9f}, {}},
        {"a gauge", {0, 0, 100, 100}, {{1, 1, 1, 1}, nullptr, {0, 0, 1, 1}, 0.0f, 0.5f}, {-1e9f, -1e9f, 1e9f, 1e9f}, {}},
        {"under a pixel wide", {10.2f, 10, 10.9f, 100}, opaque, {-1e9f, -1e9f, 1e9f, 1e9f}, {}},
    };
    for (const auto& c : cases) {
        DrawList2D list;
        list.pushClip(c.clip);
        list.rect(c.rect, c.style);
        std::vector<glm::ivec4> rects;
        opaqueOverlayRects(list, 720, rects);
        EXPECT_EQ(rects, c.covered) << c.what;
    }
    DrawList2D list;
    list.quad(turned, opaque);
    std::vector<glm::ivec4> rects;
    opaqueOverlayRects(list, 720, rects);
    EXPECT_TRUE(rects.empty()) << "a turned quad does not fill its bounds";
}

}  // namespace
}  // namespace bh
