// The faces of the map's signs: names and arrows baked from the game's font onto the quad.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/SignText.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace bh::test {
namespace {

const Color kBoard{0.1f, 0.5f, 0.3f, 1.0f};
const Color kInk{1.0f, 1.0f, 1.0f, 1.0f};

struct Ink {
    float mass = 0.0f;
    glm::vec2 centre{0.0f};
    glm::vec2 low{1e9f}, high{-1e9f};  // the box round it
};

// How much ink lies in a box of the face, and where its middle is.
Ink inkIn(const Texture& t, int x0, int y0, int x1, int y1) {
    Ink out;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Past the board's colour as eight bits hold it.
            const float k = (t.pixel(x, y).r - kBoard.r) / (kInk.r - kBoard.r);
            if (k < 0.05f) continue;
            out.mass += k;
            out.low = glm::min(out.low, glm::vec2(x, y));
            out.high = glm::max(out.high, glm::vec2(x + 1, y + 1));
            out.centre += k * glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        }
    if (out.mass > 0.0f) out.centre /= out.mass;
    return out;
}

struct Fonts : ::testing::Test {
    FontLibrary library{std::string(BACKHAUL_SOURCE_DIR) + "/content/fonts"};
    std::shared_ptr<Font> font = library.defaultFont();
};

TEST_F(Fonts, EachArrowPointsItsWayBesideTheNameOnAFaceWithARim) {
    ASSERT_NE(font, nullptr);
    constexpr int kW = 300, kH = 100;
    struct Case {
        float arrow;
        bool arrowOnRight;
        glm::vec2 pointing;  // on the image, y down
    };
    for (const Case c : {Case{-90.0f, false, {-1, 0}}, Case{0.0f, false, {0, -1}}, Case{90.0f, true, {1, 0}}}) {
        const auto t = SignText::bake(*font, {"Mill Cross"}, {c.arrow}, kW, kH, kBoard, kInk);
        ASSERT_EQ(t->width(), kW);
        ASSERT_EQ(t->height(), kH);
        EXPECT_GT(t->pixel(1, kH / 2).r, 0.9f) << "the rim";
        EXPECT_NEAR(t->pixel(kW / 2, 9).r, kBoard.r, 0.01f) << "the board inside the rim";
        // The arrow's square at its end of the line, the name in the rest.
        const int arrowX0 = c.arrowOnRight ? kW - kH : 0, arrowX1 = arrowX0 + kH;
        const Ink arrow = inkIn(*t, arrowX0 + 8, 8, arrowX1 - 8, kH - 8);
        const Ink name = inkIn(*t, c.arrowOnRight ? 8 : kH, 8, c.arrowOnRight ? kW - kH : kW - 8, kH - 8);
        EXPECT_GT(arrow.mass, 400.0f) << c.arrow;
        EXPECT_GT(name.mass, 800.0f) << "the letters of the name";

        // Across the arrow, the head near its tip is far wider than the shaft near its tail.
        const glm::vec2 mid = (arrow.low + arrow.high) / 2.0f, half = (arrow.high - arrow.low) / 2.0f;
        const float length = std::abs(glm::dot(half, c.pointing));
        auto across = [&](float along) {
            const glm::vec2 at = mid + c.pointing * (along * length);
            const glm::vec2 side(-c.pointing.y, c.pointing.x);
            int n = 0;
            for (float s = -length; s <= length; s += 1.0f) {
                const glm::vec2 p = at + side * s;
                n += t->pixel(static_cast<int>(p.x), static_cast<int>(p.y)).r > (kBoard.r + kInk.r) / 2.0f;
            }
            return n;
        };
        EXPECT_GT(across(0.3f), 2 * across(-0.5f)) << c.arrow << ": the head " << across(0.3f) << " px, the shaft " << across(-0.5f);
        EXPECT_GT(across(-0.5f), 3) << c.arrow;
    }
}

TEST_F(Fonts, ALongNameShrinksToStayOnItsLineAndEveryLineHasItsOwnRow) {
    ASSERT_NE(font, nullptr);
    constexpr int kW = 256, kH = 180;
    const auto t = SignText::bake(*font, {"Q", "A very long name for a sign board indeed", "Lakeside Port"}, {-90, 0, 90}, kW, kH,
                                  kBoard, kInk);
    const int rim = 14;
    // No ink spills past the inner margin onto the board's sides (only the rim is there).
    EXPECT_LT(inkIn(*t, 7, 7, rim, kH - 7).mass, 1.0f);
    EXPECT_LT(inkIn(*t, kW - rim, 7, kW - 7, kH - 7).mass, 1.0f);
    // Three rows, each with ink.
    const int row = (kH - 2 * rim) / 3;
    for (int i = 0; i < 3; ++i) EXPECT_GT(inkIn(*t, rim, rim + row * i + 4, kW - rim, rim + row * (i + 1) - 4).mass, 100.0f) << i;
}

TEST_F(Fonts, TheFaceShowsItsBakedTextureWhenTheGameHasFontsAndStaysPlainWithout) {
    for (const bool withFonts : {false, true}) {
        ManualClock clock;
        Runtime runtime{clock};
        if (withFonts) runtime.services().provide(library);
        Scene& scene = runtime.createScene("Sign");
        GameObject& face = scene.createObject("Face");
        face.transform().setLocalScale({2.4f, 0.8f, 1.0f});
        auto material = Material::create(ShaderKind::Unlit, kBoard);
        face.addComponent<MeshRenderer>(MeshLibrary().mesh("quad"), material);
        auto& sign = face.addComponent<SignText>();
        sign.lines = {"Harbour Gate"};
        sign.arrows = {90.0f};
        sign.onCreate();
        const auto& shown = face.getComponent<MeshRenderer>()->material(0)->mainTexture();
        if (!withFonts) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->width(), sign.pixelsWide);
        EXPECT_NEAR(shown->height(), sign.pixelsWide / 3.0f, 1.0f) << "the quad's shape";
        EXPECT_EQ(material->mainTexture(), nullptr) << "the shared board material is left alone";
    }
}

}  // namespace
}  // namespace bh::test
