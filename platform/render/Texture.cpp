/*
 * Holds RGBA8 pixels on the CPU, or just a size for a render target. Each texture takes a fresh id
 * from one counter and gets its storage through resize(). Pixel access then works on four bytes
 * per pixel, and a write raises the revision, by which a stale copy can be told.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <stb/stb_image.h>

namespace bh {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};

// Clamping comes before scaling, so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture::Texture(int width, int height, Color fill) : id_(nextTextureId.fetch_add(1)) {
    resize(width, height, fill);
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height) {
    std::shared_ptr<Texture> t(new Texture());
    t->id_ = nextTextureId.fetch_add(1);
    // Must be set before resize(), which would otherwise allocate and fill pixels.
    t->renderTarget_ = true;
    t->wrap_ = TextureWrap::Clamp;
    t->resize(width, height);
    return t;
}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image return four channels whatever the file has, so the copy
    // below is exactly as long as pixels_.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = path + ": cannot read the image (" + (why ? why : "unknown reason") + ")";
        return nullptr;
    }
    auto t = std::make_shared<Texture>(w, h);
    std::copy(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, t->pixels_.begin());
    stbi_image_free(data);
    return t;
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || renderTarget_) return;
    // Widened to size_t before multiplying. At width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 =
    // 36.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[at] = toByte(c.r);
    pixels_[at + 1] = toByte(c.g);
    pixels_[at + 2] = toByte(c.b);
    pixels_[at + 3] = toByte(c.a);
    ++revision_;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || renderTarget_) return {0, 0, 0, 0};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[at] / 255.0f, pixels_[at + 1] / 255.0f, pixels_[at + 2] / 255.0f, pixels_[at + 3] / 255.0f};
}

void Texture::resize(int width, int height, Color fill) {
    // A zero or negative size becomes 1.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.clear();
    if (!renderTarget_) {
        const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
        pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ++revision_;
}

}  // namespace bh
