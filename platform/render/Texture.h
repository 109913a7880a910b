#pragma once
// An RGBA8 image the renderer can sample, or a render target a camera draws into (mirror views)
// that materials and the 2D layer can then show. Rows are stored top row first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace bh {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    // A w×h image filled with `fill`.
    Texture(int width, int height, Color fill = {1.0f, 1.0f, 1.0f, 1.0f});
    // A w×h render target (no CPU pixels).
    static std::shared_ptr<Texture> renderTarget(int width, int height);
    // Reads a PNG or JPEG; null with `error` naming the file when it cannot be read.
    static std::shared_ptr<Texture> load(const std::string& path, std::string& error);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }

    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter f) { filter_ = f; ++revision_; }
    TextureWrap wrap() const { return wrap_; }
    void setWrap(TextureWrap w) { wrap_ = w; ++revision_; }

    // A surface's fine detail (the ground's grain), drawn from this quality level up and sampled
    // coarsely below level 3 (detailTextures in QualityLevel.h); 0: not detail, always drawn.
    int detailFrom() const { return detailFrom_; }
    void setDetailFrom(int level) { detailFrom_ = level; }
    bool detail() const { return detailFrom_ > 0; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Write access; call markChanged() afterwards so the GPU copy is refreshed.
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    void markChanged() { ++revision_; }
    void setPixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    // Changes the size; a render target is re-made, an image is cleared to `fill`.
    void resize(int width, int height, Color fill = {0.0f, 0.0f, 0.0f, 0.0f});

private:
    Texture() = default;
    std::uint64_t id_ = 0;
    std::uint64_t revision_ = 1;
    int width_ = 0;
    int height_ = 0;
    bool renderTarget_ = false;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Repeat;
    int detailFrom_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace bh
