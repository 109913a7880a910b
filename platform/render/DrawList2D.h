#pragma once
// The 2D layer drawn over the 3D view at the window's full resolution: coloured and textured
// quads (rounded corners, radial fill for gauges), text, and clipping rectangles, in screen
// pixels with the origin at the top left and y down. Items draw in the order they are added.
//
// Everything lands in one vertex list; a new batch starts only when a textured item needs a
// different texture than the batch so far (plain colour quads and clipping never split one), so
// a screen of controls and labels in one font costs one or two draw calls.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace bh {

class Font;
class Texture;

struct PixelRect {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class TextAlign { Start, Center, End };

struct QuadStyle {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    const Texture* texture = nullptr;  // null: plain colour
    PixelRect uv{0.0f, 0.0f, 1.0f, 1.0f};
    float cornerRadius = 0.0f;  // pixels
    float radialFill = 1.0f;    // share shown, clockwise from the top (1: all)
};

struct UiVertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    glm::vec2 local;     // from the quad's centre, in its own unrotated frame
    glm::vec2 halfSize;
    glm::vec4 clip;      // x0, y0, x1, y1
    std::uint32_t color; // RGBA8, red in the low byte
    float radius;
    float fill;
    float mode;          // 0 textured, 1 text, 2 plain colour
};

struct UiBatch {
    const Texture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList2D {
public:
    DrawList2D();
    void clear();

    // Clipping rectangles nest: each one is cut by the one around it.
    void pushClip(const PixelRect& rect);
    void popClip();
    const PixelRect& clip() const { return clips_.back(); }

    void rect(const PixelRect& r, const QuadStyle& style);
    // A quad with corners top-left, top-right, bottom-right, bottom-left (a turned steering wheel).
    void quad(const glm::vec2 (&corners)[4], const QuadStyle& style);
    // Text with its first baseline starting at `origin`; "\n" starts a new line. Returns the pen's
    // final x.
    float text(Font& font, float px, std::string_view utf8, glm::vec2 origin, const Color& color);
    // Text placed inside `box` by the alignments, each line aligned on its own.
    void text(Font& font, float px, std::string_view utf8, const PixelRect& box, const Color& color,
              TextAlign horizontal, TextAlign vertical);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }
    bool empty() const { return vertices_.empty(); }

private:
    void emit(const glm::vec2 (&corners)[4], const PixelRect& uv, const glm::vec2& halfSize, std::uint32_t color,
              float radius, float fill, float mode, const Texture* texture);
    void useTexture(const Texture* texture);
    float line(Font& font, float px, std::string_view utf8, glm::vec2 origin, std::uint32_t color);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
    std::vector<PixelRect> clips_;
};

}  // namespace bh
