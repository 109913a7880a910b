#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/GlHarness.h"

// Mesa's software rasterizer keeps a few allocations until the process ends; they are the
// driver's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n";
}

namespace bh {
namespace {

// A progress panel on the 1920×1080 canvas, drawn into the 1280×720 test window (two thirds):
// the bar's track spans canvas x 360..1560 at y 500..560, pixels x 240..1040, y 347..387; the
// label's box is canvas (760,600)-(1160,700), pixels (507,253)-(773,320).
class CanvasOnScreen : public test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        render->addOverlayPainter(painter);
        canvasObject = &scene->createObject("Canvas");
        canvasObject->addComponent<Canvas>();

        GameObject& panel = place(scene->createObject("Panel", canvasObject), {260, 400}, {1400, 400});
        auto& panelImage = panel.addComponent<Image>();
        panelImage.setColor({0.12f, 0.12f, 0.16f, 1.0f});
        panelImage.setCornerRadius(40.0f);

        GameObject& track = place(scene->createObject("Track", canvasObject), {360, 500}, {1200, 60});
        track.addComponent<Image>().setColor({0.35f, 0.35f, 0.35f, 1.0f});
        GameObject& fill = scene->createObject("Fill", &track);
        auto& fillRt = fill.addComponent<RectTransform>();
        fillRt.setAnchors({0, 0}, {1, 1});
        fillRt.setSizeDelta({0, 0});
        bar = &fill.addComponent<Image>();
        bar->setColor({0.2f, 0.8f, 0.3f, 1.0f});
        bar->setFillMethod(ImageFill::Horizontal);

        GameObject& label = place(scene->createObject("Label", canvasObject), {760, 600}, {400, 100});
        text = &label.addComponent<Text>();
        text->setFontSize(64);
        text->setColor({1, 1, 1, 1});
        text->setAlignment(TextAlignment::MiddleCenter);
    }
    void TearDown() override {
        if (render) render->removeOverlayPainter(painter);
        GlTest::TearDown();
    }
    static GameObject& place(GameObject& o, const glm::vec2& lowerLeft, const glm::vec2& size) {
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(lowerLeft);
        rt.setSizeDelta(size);
        return o;
    }

    CanvasPainter painter{runtime, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
    GameObject* canvasObject = nullptr;
    Image* bar = nullptr;
    Text* text = nullptr;
};

bool isBar(const Color& c) { return c.g > 0.7f && c.r < 0.3f && c.b < 0.4f; }
bool isTrack(const Color& c) { return std::abs(c.r - 0.35f) < 0.02f && std::abs(c.g - 0.35f) < 0.02f; }
bool isInk(const Color& c) { return test::luminance(c) > 0.7f; }

struct FillCase {
    float fill;
    const char* label;
    const char* picture;
};

TEST_F(CanvasOnScreen, TheBarsFilledWidthFollowsItsFillAndTheLabelIsDrawnInItsBox) {
    const FillCase cases[] = {{0.45f, "45 %", "ui-bar-45"}, {0.8f, "80 %", "ui-bar-80"}};
    for (const FillCase& c : cases) {
        bar->setFillAmount(c.fill);
        text->setText(c.label);
        const CapturedImage img = frame();
        keep(img, c.picture);
        ASSERT_EQ(img.width, 1280);
        ASSERT_EQ(img.height, 720);

        // Along the bar's middle row: green from its left end to the fill, track grey after.
        const int row = 367;
        int first = -1, last = -1, track = 0;
        for (int x = 200; x < 1080; ++x) {
            const Color px = img.at(x, row);
            if (isBar(px)) {
                if (first < 0) first = x;
                last = x;
            } else if (isTrack(px)) {
                ++track;
            }
        }
        const float filledEnd = 240.0f + 800.0f * c.fill;
        EXPECT_NEAR(first, 240, 1) << c.label;
        EXPECT_NEAR(static_cast<float>(last + 1), filledEnd, 1.5f) << c.label;
        EXPECT_NEAR(static_cast<float>(track), 1040.0f - filledEnd, 3.0f) << c.label;

        // The label: white ink inside its box, none around it.
        int ink = 0, stray = 0;
        for (int y = 200; y < 340; ++y)
            for (int x = 440; x < 840; ++x) {
                const bool inBox = x >= 507 && x < 773 && y >= 253 && y < 320;
                if (isInk(img.at(x, y))) ++(inBox ? ink : stray);
            }
        EXPECT_GT(ink, 400) << c.label;
        EXPECT_EQ(stray, 0) << c.label;
        // Centred: as much ink left of the box's middle as right of it, roughly.
        int leftInk = 0;
        for (int y = 253; y < 320; ++y)
            for (int x = 507; x < 640; ++x) leftInk += isInk(img.at(x, y));
        EXPECT_NEAR(static_cast<float>(leftInk) / static_cast<float>(ink), 0.5f, 0.15f) << c.label;
    }
}

TEST_F(CanvasOnScreen, AWheelTurnedRightIsDrawnTurnedClockwise) {
    // A long thin spoke round the screen's centre, turned 45° right: its right end points down
    // and to the right on screen (y grows downwards).
    GameObject& wheelObject = place(scene->createObject("Wheel", canvasObject), {960, 540}, {600, 30});
    wheelObject.getComponent<RectTransform>()->setPivot({0.5f, 0.5f});
    wheelObject.addComponent<Image>().setColor({1, 0, 0, 1});
    auto& wheel = wheelObject.addComponent<SteeringWheel>();
    wheel.setReleaseSpeed(0.0f);  // so it stays turned through the frame
    wheel.setAngle(45.0f);
    const CapturedImage img = frame();
    keep(img, "ui-wheel-45");
    const auto red = [&](int x, int y) {
        const Color c = img.at(x, y);
        return c.r > 0.9f && c.g < 0.1f;
    };
    EXPECT_TRUE(red(640 + 120, 360 + 120));
    EXPECT_TRUE(red(640 - 120, 360 - 120));
    EXPECT_FALSE(red(640 + 120, 360 - 120));
    EXPECT_FALSE(red(640 + 150, 360));  // where the spoke lay before it turned
}

}  // namespace
}  // namespace bh
