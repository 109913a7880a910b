/*
 * Collects 2D quads and text into one vertex array and one index array, split into batches by
 * texture. Shapes and glyphs all end in emit(), which drops quads outside the current clip, lets
 * useTexture() choose the batch and appends the geometry. Clip, colour, corner radius and fill
 * travel in the vertices, so changing them starts no new batch. Quads stay in call order.
 */
#include "platform/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"

namespace bh {

namespace {

// The bottom of the clip stack, so there is a clip to read even before any push.
constexpr PixelRect kEverything{-1e9f, -1e9f, 1e9f, 1e9f};

std::uint32_t pack(const Color& c) {
    const auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Red sits in the lowest byte: opaque red packs to 0xff0000ff.
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    // Rectangles that do not overlap give an inverted result: 0..5 with 10..20 becomes 10..5.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

DrawList2D::DrawList2D() { clear(); }

void DrawList2D::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    // Also drops clips that were pushed and not popped.
    clips_.assign(1, kEverything);
}

// Intersecting with the current clip means a nested one can only narrow it.
void DrawList2D::pushClip(const PixelRect& rect) { clips_.push_back(clips_.back().intersect(rect)); }

void DrawList2D::popClip() {
    // The bottom entry stays, because pushClip() and emit() read back() without a check.
    if (clips_.size() > 1) clips_.pop_back();
}

void DrawList2D::rect(const PixelRect& r, const QuadStyle& style) {
    const glm::vec2 corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    quad(corners, style);
}

void DrawList2D::quad(const glm::vec2 (&c)[4], const QuadStyle& style) {
    if (style.color.a <= 0.0f || style.radialFill <= 0.0f) return;
    // Measured along the edges from corner 0, so a rotated rectangle keeps its true width and
    // height.
    const glm::vec2 half(glm::length(c[1] - c[0]) * 0.5f, glm::length(c[3] - c[0]) * 0.5f);
    // The radius is capped at half the shorter side: a 100 by 20 quad asking for 30 gets 10. The
    // mode is 0 for textured and 2 for plain quads; line() passes 1 for glyphs.
    emit(c, style.uv, half, pack(style.color), std::min(style.cornerRadius, std::min(half.x, half.y)),
         style.radialFill, style.texture ? 0.0f : 2.0f, style.texture);
}

void DrawList2D::useTexture(const Texture* texture) {
    // A new batch starts at the present end of the indices, so this has to run before emit()
    // appends its own.
    const auto at = static_cast<std::uint32_t>(indices_.size());
    if (batches_.empty()) {
        batches_.push_back({texture, at, 0});
        return;
    }
    UiBatch& last = batches_.back();
    // A plain colour quad samples nothing: it rides along with whatever the batch binds.
    if (!texture || last.texture == texture) return;
    // The batch holds only plain quads so far and can take on this texture. Plain, A, plain, B
    // therefore makes two batches, the first three quads sharing one.
    if (!last.texture) {
        last.texture = texture;
        return;
    }
    batches_.push_back({texture, at, 0});
}

void DrawList2D::emit(const glm::vec2 (&c)[4], const PixelRect& uv, const glm::vec2& half, std::uint32_t color,
                      float radius, float fill, float mode, const Texture* texture) {
    const PixelRect& cl = clips_.back();
    const float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Tested before useTexture(), so a hidden quad cannot open a batch or set a texture. A partly
    // hidden quad is kept whole, with the clip stored in its vertices.
    if (maxX <= cl.x0 || minX >= cl.x1 || maxY <= cl.y0 || minY >= cl.y1) return;  // wholly clipped
    useTexture(texture);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const glm::vec4 clip(cl.x0, cl.y0, cl.x1, cl.y1);
    const glm::vec2 uvs[4] = {{uv.x0, uv.y0}, {uv.x1, uv.y0}, {uv.x1, uv.y1}, {uv.x0, uv.y1}};
    // Corner positions relative to the quad's centre, in its own unrotated axes.
    const glm::vec2 locals[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(UiVertex{c[i], uvs[i], locals[i], half, clip, color, radius, fill, mode});
    // Two triangles that share the diagonal from corner 0 to corner 2.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    batches_.back().indexCount += 6;
}

float DrawList2D::line(Font& font, float px, std::string_view utf8, glm::vec2 pen, std::uint32_t color) {
    // Glyph sizes, offsets and advances are in pixels at the bake size, so all are scaled by this.
    const float s = px / Font::kBakeSize;
    const Texture* atlas = font.atlas().get();
    // No increment here: nextCodepoint() moves i past the bytes it reads.
    for (std::size_t i = 0; i < utf8.size();) {
        const Font::Glyph& g = font.glyph(nextCodepoint(utf8, i));
        // A glyph without width, such as a space, draws nothing but still advances the pen.
        if (g.size.x > 0.0f) {
            const glm::vec2 tl = pen + g.offset * s;
            const glm::vec2 br = tl + g.size * s;
            const glm::vec2 corners[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
            emit(corners, {g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y}, (br - tl) * 0.5f, color, 0.0f, 1.0f, 1.0f, atlas);
        }
        pen.x += g.advance * s;
    }
    return pen.x;
}

float DrawList2D::text(Font& font, float px, std::string_view utf8, glm::vec2 origin, const Color& color) {
    const std::uint32_t packed = pack(color);
    float x = origin.x;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        // x is overwritten for each line, so the result is the pen's end on the last one; after a
        // trailing newline that is origin.x.
        x = line(font, px, utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                 origin, packed);
        if (end == std::string_view::npos) break;
        origin.y += font.lineHeight(px);
        start = end + 1;
    }
    return x;
}

void DrawList2D::text(Font& font, float px, std::string_view utf8, const PixelRect& box, const Color& color,
                      TextAlign horizontal, TextAlign vertical) {
    const std::uint32_t packed = pack(color);
    const float lineH = font.lineHeight(px);
    // An empty string counts as one line, as in the loop below.
    const auto lines = static_cast<float>(std::count(utf8.begin(), utf8.end(), '\n') + 1);
    // Centre on the glyphs' ink (ascent to descent), not on the line gap below the last line.
    const float block = (lines - 1.0f) * lineH + font.ascent(px) - font.descent(px);
    float top = box.y0;
    if (vertical == TextAlign::Center) top = (box.y0 + box.y1 - block) * 0.5f;
    else if (vertical == TextAlign::End) top = box.y1 - block;
    // With line height 20, ascent 15 and descent -5, two lines make a block of 40. Centred in a
    // box from 0 to 100, top is 30 and the first baseline 45.
    float baseline = top + font.ascent(px);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view one = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        float x = box.x0;
        if (horizontal != TextAlign::Start) {
            // Measured line by line, so each line is centred or right-aligned by its own width.
            const float w = font.measure(one, px).x;
            x = horizontal == TextAlign::Center ? (box.x0 + box.x1 - w) * 0.5f : box.x1 - w;
        }
        line(font, px, one, {x, baseline}, packed);
        if (end == std::string_view::npos) break;
        baseline += lineH;
        start = end + 1;
    }
}

}  // namespace bh
