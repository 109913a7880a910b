/*
 * Tests the parts of 2D drawing that need no GL context: how DrawList2D gathers quads into
 * batches, clips them and aligns text, how UTF-8 is decoded, and how a captured picture is ordered
 * and saved. The list tests draw into the fixture's list and inspect its batches, quads and
 * vertices directly. The text ones rely on the default font that SetUp loads from the source tree.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "platform/render/CapturedImage.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Texture.h"

namespace bh {
namespace {

class DrawList : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = FontLibrary(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "fonts").defaultFont(&error);
        // A fatal assertion in SetUp keeps the test body from running, so the tests may
        // dereference font unchecked.
        ASSERT_TRUE(font) << error;
    }
    DrawList2D list;
    std::shared_ptr<Font> font;
    QuadStyle panel{{0.1f, 0.1f, 0.1f, 0.8f}, nullptr, {0, 0, 1, 1}, 8.0f, 1.0f};
};

TEST_F(DrawList, PanelsAndLabelsInOneFontAreOneBatch) {
    for (int i = 0; i < 50; ++i) {
        const float y = static_cast<float>(i) * 20.0f;
        list.rect({0, y, 200, y + 18}, panel);
        list.text(*font, 14.0f, "Label", glm::vec2(10, y + 14), {1, 1, 1, 1});
    }
    EXPECT_EQ(list.batches().size(), 1u);
    // The panels carry no texture of their own, so they can join the batch that uses the font's
    // atlas.
    EXPECT_EQ(list.batches()[0].texture, font->atlas().get());
    // Each pass adds one panel quad and five glyph quads for "Label", six in all.
    EXPECT_EQ(list.quadCount(), 50u * 6u);
}

TEST_F(DrawList, AnImageWithItsOwnTextureStartsANewBatch) {
    Texture icon(4, 4);
    list.text(*font, 14.0f, "Fuel", {0, 20}, {1, 1, 1, 1});
    QuadStyle image;
    image.texture = &icon;
    list.rect({0, 30, 16, 46}, image);
    list.rect({20, 30, 36, 46}, image);
    list.text(*font, 14.0f, "Cash", {0, 60}, {1, 1, 1, 1});
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[1].texture, &icon);
    // Two images at six indices per quad share the middle batch.
    EXPECT_EQ(list.batches()[1].indexCount, 12u);
}

TEST_F(DrawList, ClippingNestsAndDropsWhatFallsWhollyOutside) {
    list.pushClip({0, 0, 100, 100});
    list.pushClip({50, 50, 200, 200});
    // The nested clip is the overlap of both: the larger lower bounds, 50, and the smaller upper
    // bounds, 100.
    EXPECT_EQ(list.clip(), (PixelRect{50, 50, 100, 100}));
    list.rect({120, 120, 140, 140}, panel);  // outside: not even sent
    EXPECT_EQ(list.quadCount(), 0u);
    list.rect({60, 60, 140, 140}, panel);
    ASSERT_EQ(list.quadCount(), 1u);
    // A quad partly inside is kept, with the clip stored in its vertices.
    EXPECT_EQ(list.vertices()[0].clip, glm::vec4(50, 50, 100, 100));
    list.popClip();
    list.popClip();
    list.popClip();  // one too many is harmless
    EXPECT_LT(list.clip().x0, -1e8f);
}

TEST_F(DrawList, TextIsAlignedInItsBoxLineByLine) {
    const glm::vec2 one = font->measure("Garage", 20.0f);
    const glm::vec2 two = font->measure("Garage\nGarage garage", 20.0f);
    EXPECT_GT(one.x, 40.0f);
    EXPECT_NEAR(two.y, 2.0f * one.y, 1e-3f);
    EXPECT_GT(two.x, one.x * 2.0f);
    list.text(*font, 20.0f, "Garage", PixelRect{100, 100, 300, 140}, {1, 1, 1, 1}, TextAlign::Center, TextAlign::Center);
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : list.vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // The box runs from 100 to 300, so its middle is 200.
    EXPECT_NEAR((minX + maxX) * 0.5f, 200.0f, 3.0f);
}

TEST(Utf8, CodePointsAndBadBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    // The literals are split before "5" and "a" because a hex escape would otherwise swallow those
    // characters as further digits. A stray byte gives one 0xFFFD and decoding goes on after it; a
    // sequence cut short gives a single 0xFFFD for its two bytes.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xE2\x82\xAC" "5", {0x20AC, '5'}},
        {"\xC3\xA9", {0xE9}},
        {"\xF0\x9F\x9A\x9A", {0x1F69A}},
        {"\xFF" "a", {0xFFFD, 'a'}},
        {"\xE2\x82", {0xFFFD}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // nextCodepoint moves i forward itself, which is why the loop header has no increment.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(nextCodepoint(c.text, i));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(CapturedImage, RowsComeBottomUpAndThePngIsTopDown) {
    // Two rows as GL hands them: the bottom one (red) first.
    const std::uint8_t rows[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    CapturedImage img;
    img.setFromBottomUp(2, 2, rows);
    // Row 0 is the top one, so it holds the blue row that was handed over last.
    EXPECT_EQ(img.at(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(img.at(1, 1), (Color{1, 0, 0, 1}));
    const std::string path = (std::filesystem::temp_directory_path() / "backhaul-capture.png").string();
    ASSERT_EQ(img.writePng(path), "");
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(px);
    EXPECT_EQ(px[2], 255);      // top-left is blue
    // A row is two pixels of four bytes, so the second row starts at byte 8.
    EXPECT_EQ(px[8 + 0], 255);  // bottom-left is red
    stbi_image_free(px);
    std::filesystem::remove(path);
    EXPECT_NE(img.writePng("/proc/none/x.png"), "");
}

}  // namespace
}  // namespace bh
