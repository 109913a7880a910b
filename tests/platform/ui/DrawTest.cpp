/*
 * Paints small scenes into a DrawList2D and checks the quads that come out. A test sets up images,
 * text, masks or canvases, paints, and reads positions, picture coordinates, colours and clip
 * rects back from the list. A quad is four vertices, so quad n starts at vertex 4n, and quads
 * stand in drawing order. Canvas y grows upwards and pixel y downwards: at 960x540 canvas (x, y)
 * lands on pixel (x/2, 540 - y/2). Sprites and fonts are tested with painters of their own on
 * temporary content folders.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"
#include "platform/render/CapturedImage.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"

namespace bh::test {
namespace {

// Red sits in the lowest byte and alpha in the highest, so 0xff0000ff is opaque red. Bytes 0 and
// 255 give exactly 0 and 1, which == can compare.
Color unpack(std::uint32_t c) {
    const auto ch = [&](int shift) { return static_cast<float>((c >> shift) & 0xffu) / 255.0f; };
    return {ch(0), ch(8), ch(16), ch(24)};
}

// The pixel bounds of quads [first, first + count) of a list.
PixelRect boundsOf(const DrawList2D& list, std::size_t first, std::size_t count) {
    // Starts inside out, so that the first vertex sets all four sides; a count of 0 returns it
    // like this.
    PixelRect b{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::size_t v = first * 4; v < (first + count) * 4; ++v) {
        const glm::vec2 p = list.vertices()[v].position;
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

void expectPixels(const PixelRect& r, const PixelRect& expected, float eps, const std::string& what) {
    EXPECT_NEAR(r.x0, expected.x0, eps) << what;
    EXPECT_NEAR(r.y0, expected.y0, eps) << what;
    EXPECT_NEAR(r.x1, expected.x1, eps) << what;
    EXPECT_NEAR(r.y1, expected.y1, eps) << what;
}

// The fixture's canvas on a 960×540 screen (half scale), painted into a list of its own.
class Draw : public UiTest {
protected:
    // The list is emptied first, so quad counts and vertex numbers in a test belong to its latest
    // paint.
    void paint(glm::ivec2 screen = {960, 540}) {
        list.clear();
        painter.paint(scene, list, screen);
    }
    Image& image(const char* name, const Place& p, GameObject* parent = nullptr) {
        return *panel(name, p, parent).getComponent<Image>();
    }

    CanvasPainter painter{runtime, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
    DrawList2D list;
};

// A bar from canvas (100,100) to (1100,300): pixels (50,390)-(550,490).
const Place kBar{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {1000, 200}};

struct FillCase {
    ImageFill method;
    float amount;
    PixelRect pixels;
    PixelRect uv;
    // The share expected in the vertices: 1 unless the fill is radial, which leaves the corners
    // alone.
    float radial;
};

TEST_F(Draw, FillCutsTheBarAndTheSameShareOfItsPicture) {
    Image& bar = image("Bar", kBar);
    // 0.45 of the bar's 500 pixels is 225, so the horizontal fill ends at x 275. The vertical one
    // keeps the lowest 45 of 100 pixels, from y 445, and the picture from v 0.55 down. Radial
    // keeps the whole quad and passes the share on.
    const FillCase cases[] = {
        {ImageFill::None, 0.45f, {50, 390, 550, 490}, {0, 0, 1, 1}, 1.0f},
        {ImageFill::Horizontal, 0.45f, {50, 390, 275, 490}, {0, 0, 0.45f, 1}, 1.0f},
        {ImageFill::Horizontal, 1.0f, {50, 390, 550, 490}, {0, 0, 1, 1}, 1.0f},
        {ImageFill::Vertical, 0.45f, {50, 445, 550, 490}, {0, 0.55f, 1, 1}, 1.0f},
        {ImageFill::Radial360, 0.45f, {50, 390, 550, 490}, {0, 0, 1, 1}, 0.45f},
    };
    for (const FillCase& c : cases) {
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " at " + std::to_string(c.amount);
        bar.setFillMethod(c.method);
        bar.setFillAmount(c.amount);
        paint();
        ASSERT_EQ(list.quadCount(), 1u) << what;
        expectPixels(boundsOf(list, 0, 1), c.pixels, 1e-3f, what);
        // Vertex 0 is the top left corner and vertex 2 the one diagonally across from it.
        const UiVertex& topLeft = list.vertices()[0];
        const UiVertex& bottomRight = list.vertices()[2];
        expectPixels({topLeft.uv.x, topLeft.uv.y, bottomRight.uv.x, bottomRight.uv.y}, c.uv, 1e-5f, what);
        EXPECT_NEAR(topLeft.fill, c.radial, 1e-5f) << what;
    }
    // Nothing of an empty bar is drawn.
    bar.setFillMethod(ImageFill::Horizontal);
    bar.setFillAmount(0.0f);
    paint();
    EXPECT_EQ(list.quadCount(), 0u);
}

TEST_F(Draw, CanvasesDrawBySortOrderAndFollowTheWindowSize) {
    // The overlay's image is created first of the three, yet its canvas's sort order of 1 must put
    // it last, over the other canvas's images.
    GameObject& overlayObject = scene.createObject("Overlay");
    overlayObject.addComponent<Canvas>().setSortOrder(1);
    image("OnTop", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &overlayObject).setColor({0, 0, 1, 1});
    image("First", kBar).setColor({1, 0, 0, 1});
    image("Second", kBar).setColor({0, 1, 0, 1});

    paint();
    ASSERT_EQ(list.quadCount(), 3u);
    const Color order[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(unpack(list.vertices()[i * 4].color), order[i]) << i;
    expectPixels(boundsOf(list, 2, 1), {0, 0, 960, 540}, 1e-3f, "overlay at 960x540");

    // Told the window's size on every paint: at 1920×1080 a canvas unit is a pixel.
    paint({1920, 1080});
    // With one pixel to a unit, canvas y 100 to 300 becomes 1080 - 300 = 780 to 1080 - 100 = 980.
    expectPixels(boundsOf(list, 0, 1), {100, 780, 1100, 980}, 1e-3f, "bar at 1920x1080");
    EXPECT_EQ(canvas.screenSize(), glm::vec2(1920, 1080));
}

TEST_F(Draw, WhatIsDrawnIsColourTimesTintTimesGroupAlpha) {
    Image& bar = image("Bar", kBar);
    bar.setColor({1.0f, 0.8f, 0.6f, 1.0f});
    // Channel by channel: 1 × 0.5 = 0.5, 0.8 × 0.5 = 0.4, 0.6 × 1 = 0.6, and for alpha 1 × 0.8 ×
    // 0.5 = 0.4, where the group comes in.
    bar.setTint({0.5f, 0.5f, 1.0f, 0.8f});
    bar.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    paint();
    ASSERT_EQ(list.quadCount(), 1u);
    const Color drawn = unpack(list.vertices()[0].color);
    const Color expected{0.5f, 0.4f, 0.6f, 0.4f};
    // Colours are packed into bytes, so a channel may be off by up to 1/255.
    EXPECT_NEAR(drawn.r, expected.r, 1.0f / 255);
    EXPECT_NEAR(drawn.g, expected.g, 1.0f / 255);
    EXPECT_NEAR(drawn.b, expected.b, 1.0f / 255);
    EXPECT_NEAR(drawn.a, expected.a, 1.0f / 255);

    // A group faded out draws nothing at all.
    canvasObject.addComponent<CanvasGroup>().setAlpha(0.0f);
    // This group sits on the canvas object and not on the bar, so its alpha has to reach what lies
    // below it. At 0 the quad is left out, not drawn invisible.
    paint();
    EXPECT_EQ(list.quadCount(), 0u);
}

// The radius scales with the screen as positions do: 40 units are 20 pixels at half scale and 40
// at full.
TEST_F(Draw, RoundedCornersAreInCanvasUnits) {
    image("Panel", kBar).setCornerRadius(40.0f);
    paint();
    EXPECT_NEAR(list.vertices()[0].radius, 20.0f, 1e-4f);
    paint({1920, 1080});
    EXPECT_NEAR(list.vertices()[0].radius, 40.0f, 1e-4f);
}

TEST_F(Draw, ATurnedPictureIsDrawnTurnedAboutItsPivot) {
    // 200×100 with its pivot at its lower left, at canvas (400, 400), a quarter turn
    // counter-clockwise: it then covers canvas (300..400, 400..600), pixels (150..200, 240..340).
    Image& picture = image("Wheel", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {400, 400}, .size = {200, 100}});
    // The top left corner starts 100 above the pivot, at canvas (400, 500). The quarter turn takes
    // it to 100 left of the pivot, at (300, 400), which is pixel (150, 340).
    picture.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    paint();
    ASSERT_EQ(list.quadCount(), 1u);
    // The hit tested below, canvas (500, 450), lies outside these bounds but inside the unturned
    // rect (400..600, 400..500).
    expectPixels(boundsOf(list, 0, 1), {150, 240, 200, 340}, 1e-3f, "turned");
    // The picture's top left corner went to the lower left: the turn is the right way round.
    EXPECT_NEAR(list.vertices()[0].position.x, 150.0f, 1e-3f);
    EXPECT_NEAR(list.vertices()[0].position.y, 340.0f, 1e-3f);
    // Hits still use the unturned rect.
    EXPECT_EQ(events.raycast(at({500, 450})).graphic, &picture);
}

struct AlignCase {
    TextAlignment alignment;
    TextAlign horizontal;
    TextAlign vertical;
};

TEST_F(Draw, TextIsDrawnInItsBoxAtItsSizeAndAlignment) {
    // A box of canvas (100,100)-(900,300): pixels (50,390)-(450,490); size 60 is 30 pixels.
    GameObject& o = box("Label", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {800, 200}});
    Text& text = o.addComponent<Text>();
    text.setText("45 %");
    text.setFontSize(60);
    text.setColor({1, 1, 1, 1});
    const PixelRect boxPx{50, 390, 450, 490};
    const float px = 30.0f;

    const AlignCase cases[] = {
        {TextAlignment::UpperLeft, TextAlign::Start, TextAlign::Start},
        {TextAlignment::MiddleCenter, TextAlign::Center, TextAlign::Center},
        {TextAlignment::LowerRight, TextAlign::End, TextAlign::End},
        {TextAlignment::MiddleLeft, TextAlign::Start, TextAlign::Center},
    };
    for (const AlignCase& c : cases) {
        const std::string what = "alignment " + std::to_string(static_cast<int>(c.alignment));
        text.setAlignment(c.alignment);
        paint();
        ASSERT_EQ(list.quadCount(), 3u) << what;  // '4', '5', '%': the space has no ink
        const PixelRect ink = boundsOf(list, 0, list.quadCount());
        // Loose limits, 18 to 42 pixels at a size of 30, because the ink is not exactly as tall as
        // the font size.
        EXPECT_GT(ink.height(), 0.6f * px) << what;
        EXPECT_LT(ink.height(), 1.4f * px) << what;
        const float slack = 0.3f * px;  // the glyphs' padding and side bearings
        // Each alignment pins a different part of the ink: the left edge to 50, the middle to 250
        // or the right edge to 450, within 9 pixels.
        switch (c.horizontal) {
            case TextAlign::Start: EXPECT_NEAR(ink.x0, boxPx.x0, slack) << what; break;
            case TextAlign::Center: EXPECT_NEAR((ink.x0 + ink.x1) * 0.5f, (boxPx.x0 + boxPx.x1) * 0.5f, slack) << what; break;
            case TextAlign::End: EXPECT_NEAR(ink.x1, boxPx.x1, slack) << what; break;
        }
        switch (c.vertical) {
            case TextAlign::Start: EXPECT_NEAR(ink.y0, boxPx.y0, slack) << what; break;
            case TextAlign::Center: EXPECT_NEAR((ink.y0 + ink.y1) * 0.5f, (boxPx.y0 + boxPx.y1) * 0.5f, slack) << what; break;
            case TextAlign::End: EXPECT_NEAR(ink.y1, boxPx.y1, slack) << what; break;
        }
        EXPECT_EQ(unpack(list.vertices()[0].color), (Color{1, 1, 1, 1})) << what;
    }
}

TEST_F(Draw, AMaskClipsWhatLiesBelowItForDrawingAndForThePointer) {
    // The list shows canvas (100,100)-(500,300); one row sticks out of its top, one lies wholly
    // below it.
    GameObject& listObject = panel("List", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {400, 200}});
    listObject.addComponent<RectMask>();
    // Placed from the list's corner, the row covers canvas (200,250) to (400,350); the half above
    // the list's upper edge at 300 is hidden.
    Image& half = image("HalfShown", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 150}, .size = {200, 100}}, &listObject);
    // Lies at canvas y -50 to 50, clear of the list, so it must give no quad.
    image("Hidden", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {0, -150}, .size = {400, 100}}, &listObject);

    paint();
    ASSERT_EQ(list.quadCount(), 2u);  // the list's own background and the half-shown row
    EXPECT_EQ(list.vertices()[0].clip.x, -1e9f);  // the mask does not clip its own picture
    // Vertex 4 opens the row's quad and carries the list's rect in pixels as left, top, right,
    // bottom.
    const glm::vec4 clip = list.vertices()[4].clip;
    expectPixels({clip.x, clip.y, clip.z, clip.w}, {50, 390, 250, 490}, 1e-3f, "clip");

    EXPECT_EQ(events.raycast(at({300, 280})).graphic, &half);
    EXPECT_EQ(events.raycast(at({300, 320})).graphic, nullptr);  // on the row, outside the list

    // Masks nest: an inner one cuts the outer one's window down.
    half.gameObject().addComponent<RectMask>();
    image("Inner", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {100, 0}}, &half.gameObject());
    paint();
    ASSERT_EQ(list.quadCount(), 3u);
    // The row's canvas rect cut at the list's upper edge leaves (200,250) to (400,300), which is
    // pixels (100,390) to (200,415).
    const glm::vec4 inner = list.vertices()[8].clip;
    expectPixels({inner.x, inner.y, inner.z, inner.w}, {100, 390, 200, 415}, 1e-3f, "nested clip");
}

TEST_F(Draw, SpritesComeFromTheContentFolderElsePlainColour) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bh-ui-sprites";
    std::filesystem::create_directories(root / "sprites");
    CapturedImage dot;
    dot.width = dot.height = 2;
    // Two by two pixels of four bytes make 16; all 255 is opaque white.
    dot.rgba.assign(16, 255);
    ASSERT_EQ(dot.writePng((root / "sprites" / "dot.png").string()), "");
    CanvasPainter withSprites(runtime, root);

    image("A", kBar).setSprite("dot");
    Image& mirroredDot = image("B", kBar);
    mirroredDot.setSprite("dot");
    // The mirroring shows in the picture coordinates: u is 1 at the first corner, where an
    // unmirrored quad has 0.
    mirroredDot.transform().setLocalScale({-1, 1, 1});
    image("C", kBar).setSprite("nowhere");
    list.clear();
    withSprites.paint(scene, list, {960, 540});

    ASSERT_EQ(list.quadCount(), 3u);
    const Texture* texture = withSprites.sprite("dot");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(list.batches().size(), 1u);  // one picture for both, the plain quad rides along
    EXPECT_EQ(list.batches()[0].texture, texture);
    // A and B share a texture and C has none of its own, so one batch can hold all three. The mode
    // tells them apart: 0 for a picture, 2 for plain colour.
    EXPECT_EQ(list.vertices()[0].mode, 0.0f);
    EXPECT_EQ(list.vertices()[8].mode, 2.0f);
    EXPECT_EQ(withSprites.sprite("nowhere"), nullptr);
    // Mirrored by its scale, the picture is drawn the other way round.
    EXPECT_EQ(list.vertices()[4].uv.x, 1.0f);
    EXPECT_EQ(list.vertices()[5].uv.x, 0.0f);
    std::filesystem::remove_all(root);
}

// A content folder of the test's own, with whatever fonts/ a case puts in it.
struct FontCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // fonts/<name>: a copy of the game's font, or text
    const char* textFont;     // the font the label names ("" for the default)
    const char* drawnFrom;    // the file the label is drawn in, or null when nothing can be drawn
    std::vector<const char*> logged;  // what the log says, each naming the file
};

TEST_F(Draw, FontsComeFromTheContentFolderInUseAndAMissingOneIsNamed) {
    const std::filesystem::path gameFont = std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content/fonts/DejaVuSans.ttf";
    // A named font that is missing falls back to the folder's default with a log line; without a
    // usable default the text is not drawn.
    const FontCase cases[] = {
        {"the default font of this folder", {{"DejaVuSans.ttf", "copy"}}, "", "fonts/DejaVuSans.ttf", {}},
        {"a named font of this folder", {{"DejaVuSans.ttf", "copy"}, {"Label.ttf", "copy"}}, "Label", "fonts/Label.ttf", {}},
        {"a named font it lacks", {{"DejaVuSans.ttf", "copy"}}, "Label", "fonts/DejaVuSans.ttf",
         {"font Label not readable, using the default font: <root>/fonts/Label.ttf: cannot open the font file"}},
        {"no fonts at all", {}, "", nullptr,
         {"no font for the interface's texts: <root>/fonts/DejaVuSans.ttf: cannot open the font file"}},
        {"a default font that is no font", {{"DejaVuSans.ttf", "not a font"}}, "", nullptr,
         {"no font for the interface's texts: <root>/fonts/DejaVuSans.ttf: not a TrueType font"}},
    };
    GameObject& o = box("Label", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {800, 200}});
    Text& text = o.addComponent<Text>();
    text.setText("45 %");
    text.setFontSize(60);
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no earlier case's font is found. Declared before the
        // painter, it also outlives it.
        TempDir root;
        std::filesystem::create_directories(root / "fonts");
        for (const auto& [file, bytes] : c.files) {
            // The word copy stands for the real font's bytes; other text is written as it is,
            // giving a file that exists but is no font.
            if (std::string(bytes) == "copy") std::filesystem::copy_file(gameFont, root.path() / "fonts" / file);
            else writeFile(root.path() / "fonts" / file, bytes);
        }
        const auto inRoot = [&](std::string line) {
            if (const std::size_t at = line.find("<root>"); at != std::string::npos) line.replace(at, 6, root.path().string());
            return line;
        };
        text.setFont(c.textFont);
        // The cases share one runtime and so one log; without this, lines of earlier cases would
        // be compared too.
        runtime.log().clear();
        CanvasPainter fromRoot(runtime, root.path());
        list.clear();
        fromRoot.paint(scene, list, {960, 540});

        // A second lookup, after paint() has already needed the font. The log is compared after
        // both, so a failure has to be logged once and not per lookup.
        const Font* font = fromRoot.font(c.textFont);
        if (c.drawnFrom) {
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(std::filesystem::path(font->path()), root.path() / c.drawnFrom);
            EXPECT_EQ(list.quadCount(), 3u);  // "45 %": three glyphs and a space
        } else {
            EXPECT_EQ(font, nullptr);
            EXPECT_EQ(list.quadCount(), 0u);
        }
        std::vector<std::string> expected;
        for (const char* line : c.logged) expected.push_back(inRoot(line));
        EXPECT_EQ(runtime.log().lines(), expected);
    }
}

}  // namespace
}  // namespace bh::test
