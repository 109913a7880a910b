/*
 * Checks the layout arithmetic of RectTransform and Canvas by building small trees of boxes on a
 * 1920×1080 canvas and comparing the computed rects with ones worked out by hand. Anchors pick a
 * point or a span in the parent, the size is added to that span, and a scale works about the pivot
 * and carries down to the children. One test goes the other way, from a wanted world position back
 * to the anchored one. The last three change the screen size and look at the canvas scale and size
 * that follow.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace bh::test {
namespace {

using RectLayout = UiTest;

// Each case is a chain of boxes, outermost first, on the 1920×1080 canvas; the expected rect is
// the innermost one's, in canvas units.
struct LayoutCase {
    const char* name;
    // Must hold at least one box, since the test takes the innermost from a pointer that starts
    // out null. What a Place leaves out falls back to centred anchors and pivot, no offset and a
    // size of 100×100, as the expected rects show.
    std::vector<Place> chain;
    Rect expected;
};

// The marker case, traced: the 1000×40 bar is centred, so it spans x 460 to 1460. The fill covers
// it and is halved about its left edge, so it ends at 960. The marker is anchored to that end and
// inherits the 0.5, which makes its 10 units 5 wide: 957.5 to 962.5. Its height stays 10, because
// the fill's y scale is 1.
TEST_F(RectLayout, ComputesCanvasRectsThroughAnchorsPivotsSizesAndScales) {
    const std::vector<LayoutCase> cases = {
        {"point anchors at the centre", {{.size = {200, 100}}}, {{860, 490}, {1060, 590}}},
        {"stretched over the canvas", {{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}}, {{0, 0}, {1920, 1080}}},
        {"stretched with an inset", {{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -20}}}, {{20, 10}, {1900, 1070}}},
        {"lower left corner",
         {{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {10, 20}, .size = {100, 50}}},
         {{10, 20}, {110, 70}}},
        {"upper right corner",
         {{.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}, .size = {100, 50}}},
         {{1810, 1020}, {1910, 1070}}},
        {"bar along the top",
         {{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 80}}},
         {{0, 1000}, {1920, 1080}}},
        {"pivot at its upper left", {{.pivot = {0, 1}}}, {{960, 440}, {1060, 540}}},
        {"partial stretch, pivot and offset",
         {{.anchorMin = {0.25f, 0.25f}, .anchorMax = {0.75f, 0.75f}, .pivot = {0, 0}, .position = {10, 0}, .size = {0, 0}}},
         {{490, 270}, {1450, 810}}},
        {"scaled about an off-centre pivot",
         {{.pivot = {0, 0.5f}, .size = {200, 100}, .scale = {0.5f, 2, 1}}},
         {{960, 440}, {1060, 640}}},
        {"mirrored by a negative scale", {{.pivot = {0, 0}, .scale = {-1, 1, 1}}}, {{860, 540}, {960, 640}}},
        {"inset child of a scaled parent",
         {{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {400, 200}, .scale = {2, 1, 1}},
          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}}},
         {{120, 110}, {880, 290}}},
        {"loading bar fill scaled to a quarter",
         {{.size = {1000, 40}},
          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f}, .size = {0, 0}, .scale = {0.25f, 0.9f, 1}}},
         {{460, 522}, {710, 558}}},
        {"marker at the end of a half-scaled fill",
         {{.size = {1000, 40}},
          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f}, .size = {0, 0}, .scale = {0.5f, 1, 1}},
          {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .size = {10, 10}}},
         {{957.5f, 535}, {962.5f, 545}}},
        {"three levels of scale multiply",
         {{.size = {400, 400}, .scale = {2, 2, 1}},
          {.size = {100, 100}, .scale = {0.5f, 0.5f, 1}},
          {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {10, 10}, .scale = {3, 1, 1}}},
         {{910, 490}, {940, 500}}},
    };
    for (const LayoutCase& c : cases) {
        GameObject* parent = nullptr;
        // Each box becomes the parent of the next, so the pointer ends on the innermost one. The
        // first gets a null parent and lies directly on the canvas.
        for (const Place& p : c.chain) parent = &box(c.name, p, parent);
        expectRect(parent->getComponent<RectTransform>()->canvasRect(), c.expected, c.name);
    }
}

// The inner box must find its anchors in the outer rect, two levels up: the upper right corner
// there is (400, 200), and 50×50 hung from it starts at (350, 150).
TEST_F(RectLayout, ObjectsWithoutARectTransformArePassedThrough) {
    GameObject& outer = box("outer", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {400, 200}});
    GameObject& plain = scene.createObject("plain", &outer);
    GameObject& inner = box("inner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {50, 50}}, &plain);
    expectRect(inner.getComponent<RectTransform>()->canvasRect(), {{350, 150}, {400, 200}}, "inner");
}

TEST_F(RectLayout, ARectOnTheCanvasObjectIsTheWholeCanvas) {
    auto& rt = canvasObject.addComponent<RectTransform>();
    // With a parent to lie in, this would give a 5×5 box; on the canvas object itself the size has
    // no effect.
    rt.setSizeDelta({5, 5});
    expectRect(rt.canvasRect(), {{0, 0}, {1920, 1080}}, "canvas");
}

TEST_F(RectLayout, SettingTheWorldPositionComputesTheAnchoredPosition) {
    // The panel hangs off the right edge of a scaled, offset parent, like a menu that slides in.
    GameObject& parent = box("parent", {.position = {100, -50}, .size = {800, 600}, .scale = {1.5f, 0.5f, 1}});
    GameObject& picture =
        box("picture", {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0, 0.5f}, .size = {300, 200}}, &parent);
    // The parent's rect is 800×600 scaled to 1200×300 about (1060, 490), so its right edge, where
    // the picture is anchored, lies at x = 1660. World x −145 therefore needs an anchored x of
    // (−145 − 1660) / 1.5, about −1203.3.
    auto& rt = *picture.getComponent<RectTransform>();

    const float y = rt.worldY();
    rt.setWorldX(-145.0f);
    EXPECT_NEAR(rt.worldX(), -145.0f, 1e-3f);
    EXPECT_NEAR(rt.worldY(), y, 1e-3f);
    // The pivot is on the picture's left edge, so the world x is also the rect's left side.
    EXPECT_NEAR(rt.canvasRect().min.x, -145.0f, 1e-3f);

    // A canvas that puts the world's origin in its middle: −145 is just left of the middle.
    canvasObject.getComponent<Canvas>()->setWorldOrigin({0.5f, 0.5f});
    rt.setWorldX(-145.0f);
    EXPECT_NEAR(rt.worldX(), -145.0f, 1e-3f);
    EXPECT_NEAR(rt.canvasRect().min.x, 960.0f - 145.0f, 1e-3f);
    canvasObject.getComponent<Canvas>()->setWorldOrigin({0.0f, 0.0f});

    // Both axes at once, each with its own parent scale. The last point lies outside the canvas,
    // so positions must not be clamped to it.
    for (const glm::vec2 world : {glm::vec2{0, 0}, glm::vec2{1234.5f, -20}, glm::vec2{-300, 2000}}) {
        rt.setWorldPosition(world);
        EXPECT_NEAR(rt.worldPosition().x, world.x, 1e-3f);
        EXPECT_NEAR(rt.worldPosition().y, world.y, 1e-3f);
    }

    // Tweening the anchored x moves the world x by it, scaled by the parent.
    rt.setWorldX(0.0f);
    rt.setAnchoredX(rt.anchoredX() + 10.0f);
    // 10 anchored units times the parent's x scale of 1.5.
    EXPECT_NEAR(rt.worldX(), 15.0f, 1e-3f);
}

struct ScaleCase {
    glm::vec2 screen;
    // 0 follows the width, 1 follows the height, and values between blend the two.
    float match;
    float scale;
};

// The blend is a geometric mean. A 2400×1080 screen has ratios 2400/1920 = 1.25 and 1080/1080 = 1,
// so a match of 0.5 gives √1.25 ≈ 1.118. The plain average, 1.125, would fall outside the
// tolerance.
TEST_F(RectLayout, CanvasScaleBlendsWidthAndHeightAndFlipsScreenY) {
    const ScaleCase cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{3840, 2160}, 0.5f, 2.0f},
        {{960, 540}, 0.5f, 0.5f},
        {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
        {{2400, 1080}, 1.0f, 1.0f},
        {{2400, 1080}, 0.0f, 1.25f},
        {{1024, 768}, 0.5f, std::sqrt((1024.0f / 1920.0f) * (768.0f / 1080.0f))},
    };
    for (const ScaleCase& c : cases) {
        canvas.setScreenSize(c.screen.x, c.screen.y);
        canvas.setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // Screen y counts down and canvas y counts up, so the screen's first pixel lands at the
        // canvas's full height: 540 / 0.5 = 1080 for the 960×540 screen.
        const glm::vec2 topLeft = canvas.screenToCanvas({0, 0});
        const glm::vec2 bottomRight = canvas.screenToCanvas(c.screen);
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
        EXPECT_NEAR(topLeft.y, c.screen.y / c.scale, 1e-2f);
        EXPECT_NEAR(bottomRight.x, c.screen.x / c.scale, 1e-2f);
        EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f);
    }
}

// The scale is the smaller of the two ratios, so the canvas can grow past the reference but not
// shrink below it. For 600×700 the ratios are 0.3125 and about 0.648; taking 0.3125 gives a canvas
// of 1920×2240.
TEST_F(RectLayout, TheExpandModeKeepsTheWholeReferenceOnEveryShape) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 1.0f}, {{800, 600}, 800.0f / 1920.0f}, {{600, 700}, 600.0f / 1920.0f},
        {{2520, 1080}, 1.0f}, {{2400, 1080}, 1.0f},           {{3440, 1440}, 1440.0f / 1080.0f},
    };
    canvas.setScaleMode(CanvasScaleMode::Expand);
    for (const Case& c : cases) {
        canvas.setScreenSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(canvas.size().x, 1920.0f - 1e-2f);
        EXPECT_GE(canvas.size().y, 1080.0f - 1e-2f);
    }
}

// Dividing a zero size by a zero scale would give NaN, which would spread into the rects of
// stretched boxes like this one. Any finite result passes.
TEST_F(RectLayout, AZeroSizedScreenKeepsLayoutFinite) {
    canvas.setScreenSize(0.0f, 0.0f);
    GameObject& o = box("o", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    const Rect r = o.getComponent<RectTransform>()->canvasRect();
    EXPECT_TRUE(std::isfinite(r.min.x) && std::isfinite(r.max.y));
}

}  // namespace
}  // namespace bh::test
