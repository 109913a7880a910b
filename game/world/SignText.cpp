/*
 * Paints a sign's face on the CPU and hands it to the object's material. onCreate finds the font
 * and the renderer, works out the image size and calls bake, which draws the rim and then, for
 * each line, an arrow and its text. The text is cut from the font's distance field, read through
 * fieldAt, while rim, arrows and text alike reach the texture through Canvas::blend. The fields
 * are read once, in onCreate, so changing them later does not repaint the face.
 */
#include "game/world/SignText.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace bh {

namespace {

constexpr float kPi = 3.14159265f;

// A small RGBA canvas drawn in coverage: each pixel blends ink over what is there.
class Canvas {
public:
    Canvas(Texture& t, Color ink) : t_(t), ink_(ink) {}
    void blend(int x, int y, float cover) {
        // Pixels off the canvas are dropped here, so the drawing loops may run past the edges
        // without checks of their own.
        if (x < 0 || y < 0 || x >= t_.width() || y >= t_.height() || cover <= 0.0f) return;
        const Color c = t_.pixel(x, y);
        const float k = std::min(1.0f, cover);
        // Moves the colour towards the ink by the coverage and leaves the pixel opaque, whatever
        // alpha the board had.
        t_.setPixel(x, y, {c.r + (ink_.r - c.r) * k, c.g + (ink_.g - c.g) * k, c.b + (ink_.b - c.b) * k, 1.0f});
    }

private:
    Texture& t_;
    Color ink_;
};

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends; e0 and e1 must differ.
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The atlas's distance field at a pixel position, read between texels.
float fieldAt(const Texture& atlas, float x, float y) {
    const int w = atlas.width(), h = atlas.height();
    // Texel centres lie at half positions, so after this shift x = 10.5 reads texel 10 alone and x
    // = 11 mixes 10 and 11 equally.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, w - 1), y0 = std::clamp(static_cast<int>(std::floor(y)), 0, h - 1);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f), fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
    const auto& px = atlas.pixels();
    // Four bytes a pixel, with the field in the last one, the alpha.
    auto a = [&](int cx, int cy) { return static_cast<float>(px[(static_cast<std::size_t>(cy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(cx)) * 4 + 3]); };
    return (a(x0, y0) * (1 - fx) + a(x1, y0) * fx) * (1 - fy) + (a(x0, y1) * (1 - fx) + a(x1, y1) * fx) * fy;
}

// One line of text with its pen at (x, baseline), `px` high.
void drawText(Canvas& c, Font& font, const std::string& text, float x, float baseline, float px) {
    // Target pixels per bake pixel: sizes and offsets are multiplied by it to draw, and positions
    // divided by it to find their place in the atlas.
    const float s = px / Font::kBakeSize;
    // Half a target pixel, in the field's units (128 per kPadding bake pixels).
    const float soft = 0.5f / s * 128.0f / static_cast<float>(Font::kPadding);
    std::size_t at = 0;
    while (at < text.size()) {
        const Font::Glyph& g = font.glyph(nextCodepoint(text, at));
        const Texture& atlas = *font.atlas();
        const float gx = x + g.offset.x * s, gy = baseline + g.offset.y * s;
        const float gw = g.size.x * s, gh = g.size.y * s;
        for (int y = static_cast<int>(std::floor(gy)); y <= static_cast<int>(std::ceil(gy + gh)); ++y)
            for (int xx = static_cast<int>(std::floor(gx)); xx <= static_cast<int>(std::ceil(gx + gw)); ++xx) {
                const float u = (static_cast<float>(xx) + 0.5f - gx) / s, v = (static_cast<float>(y) + 0.5f - gy) / s;
                // The loop's box is rounded outwards; pixels whose centre falls outside the glyph
                // are skipped so that nothing beside it in the atlas is drawn.
                if (u < 0 || v < 0 || u > g.size.x || v > g.size.y) continue;
                const float d = fieldAt(atlas, g.uv0.x * static_cast<float>(atlas.width()) + u,
                                        g.uv0.y * static_cast<float>(atlas.height()) + v);
                // The outline lies at 128: higher values are inside the letter, and the ink fades
                // over `soft` to either side of it.
                c.blend(xx, y, smooth(128.0f - soft, 128.0f + soft, d));
            }
        x += g.advance * s;
    }
}

// An arrow in a `size` square centred on (cx, cy), pointing `degrees` from up (+ clockwise).
void drawArrow(Canvas& c, float cx, float cy, float size, float degrees) {
    const float a = degrees * kPi / 180.0f;
    // y grows downwards in the image, hence the minus: 0 degrees gives (0, -1), up, and 90 gives
    // (1, 0), right.
    const glm::vec2 fwd(std::sin(a), -std::cos(a)), side(-fwd.y, fwd.x);
    const float half = size / 2.0f;
    for (int y = static_cast<int>(cy - half) - 1; y <= static_cast<int>(cy + half) + 1; ++y)
        for (int x = static_cast<int>(cx - half) - 1; x <= static_cast<int>(cx + half) + 1; ++x) {
            float cover = 0.0f;
            // Four samples a pixel keep the edges smooth.
            for (const glm::vec2 o : {glm::vec2(0.25f, 0.25f), glm::vec2(0.75f, 0.25f), glm::vec2(0.25f, 0.75f), glm::vec2(0.75f, 0.75f)}) {
                const glm::vec2 p(static_cast<float>(x) + o.x - cx, static_cast<float>(y) + o.y - cy);
                const float along = glm::dot(p, fwd) / half, across = std::abs(glm::dot(p, side)) / half;  // -1 tail .. 1 tip
                // The head is 0.9 of the half size to each side at the middle and narrows to a
                // point at the tip; the shaft fills the rear half.
                const bool head = along >= 0.0f && along <= 1.0f && across <= (1.0f - along) * 0.9f;
                const bool shaft = along >= -1.0f && along < 0.0f && across <= 0.28f;
                if (head || shaft) cover += 0.25f;
            }
            c.blend(x, y, cover);
        }
}

}  // namespace

void SignText::describe(ComponentType<SignText>& t) {
    t.field("lines", &SignText::lines)
        .field("arrows", &SignText::arrows)
        .field("board", &SignText::board)
        .field("ink", &SignText::ink)
        .field("pixelsWide", &SignText::pixelsWide).range(16, 2048);
}

std::shared_ptr<Texture> SignText::bake(Font& font, const std::vector<std::string>& lines, const std::vector<float>& arrows,
                                        int width, int height, Color board, Color ink) {
    auto t = std::make_shared<Texture>(width, height, board);
    t->setWrap(TextureWrap::Clamp);
    Canvas c(*t, ink);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A rim round the face, as road signs have.
    const float rim = std::max(2.0f, h * 0.035f), inset = rim * 2.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            // Negative within `rim` pixels of the nearest edge: with a rim of 5.6, the centre of
            // column 3 gives 3.5 - 5.6 = -2.1 and is inked.
            const float edge = std::min({fx - rim, w - rim - fx, fy - rim, h - rim - fy});
            if (edge > -rim && edge < 0.0f) c.blend(x, y, 1.0f);
        }
    if (lines.empty()) return t;
    // An image 160 high has a rim of 5.6 and an inset of 11.2, so two lines get (160 - 22.4) / 2 =
    // 68.8 each. The return above keeps this from dividing by zero lines.
    const float row = (h - 2.0f * inset) / static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line without an arrow of its own points straight ahead.
        const float arrow = i < arrows.size() ? arrows[i] : 0.0f;
        const float top = inset + row * static_cast<float>(i);
        const float mark = row * 0.72f;
        // Slight right turns, up to 30 degrees, still keep their arrow on the left, as do ahead
        // and left.
        const bool onRight = arrow > 30.0f;
        const float markX = onRight ? w - inset - mark / 2.0f - row * 0.1f : inset + mark / 2.0f + row * 0.1f;
        drawArrow(c, markX, top + row / 2.0f, mark, arrow);
        // The name fills the rest of the line, shrunk to fit a long one.
        const float roomLeft = onRight ? inset + row * 0.15f : inset + row * 0.25f + mark;
        const float roomRight = onRight ? w - inset - row * 0.25f - mark : w - inset - row * 0.15f;
        float px = row * 0.62f;
        const float textW = font.measure(lines[i], px).x;
        // Width goes with height, so a text of 250 in a room of 200 is drawn at 0.8 of its size.
        if (textW > roomRight - roomLeft) px *= (roomRight - roomLeft) / textW;
        // Measured again because px may just have shrunk; the text ends against the arrow on its
        // right.
        const float textX = onRight ? roomRight - font.measure(lines[i], px).x : roomLeft;
        // Centres the span from ascent to descent on the row: with 40 and -10 the baseline lies 15
        // below the middle, and the span reaches 25 each way.
        const float baseline = top + row / 2.0f + (font.ascent(px) + font.descent(px)) / 2.0f;
        drawText(c, font, lines[i], textX, baseline, px);
    }
    t->markChanged();
    return t;
}

void SignText::onCreate() {
    auto* fonts = runtime().services().find<FontLibrary>();
    auto* face = gameObject().getComponent<MeshRenderer>();
    if (!fonts || !face) return;
    const std::shared_ptr<Font> font = fonts->defaultFont();
    if (!font) return;
    const glm::vec3 scale = transform().localScale();
    // The quad's shape sets the image's: scaled 4 by 2, 320 pixels wide becomes 160 tall. Without
    // a positive width to divide by, it is taken as half as tall as wide.
    const float aspect = scale.x > 0.0f ? std::abs(scale.y / scale.x) : 0.5f;
    const int tall = std::max(8, static_cast<int>(std::lround(static_cast<float>(pixelsWide) * aspect)));
    std::shared_ptr<Material> m = face->instanceMaterial(0);
    // White, so that the scene's plain colour does not tint the baked face.
    m->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    m->setMainTexture(bake(*font, lines, arrows, pixelsWide, tall, board, ink));
}

}  // namespace bh
