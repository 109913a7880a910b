#pragma once
// A TrueType font for the 2D layer. Glyphs are baked once, as signed distance fields, into one
// atlas texture and drawn at any size from it, so a label costs the same at 12 or 120 pixels.
// Glyphs outside Latin-1 are baked the first time they are asked for.
//
// Sizes are in pixels (the em height); positions are screen pixels, y down, with the pen on
// the baseline.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace bh {

class Texture;

// Decodes the UTF-8 code point at `at` and moves `at` past it; bad bytes come out as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& at);

class Font {
public:
    struct Glyph {
        glm::vec2 uv0{0.0f}, uv1{0.0f};  // atlas rect
        glm::vec2 offset{0.0f};          // quad top-left from the pen, at the bake size
        glm::vec2 size{0.0f};            // quad size at the bake size
        float advance = 0.0f;            // pen step at the bake size
    };

    // Reads a .ttf file; null with `error` naming the file when it is missing or not a font.
    // FontLibrary keeps the fonts of a content folder by name.
    static std::shared_ptr<Font> load(const std::string& path, std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    const Glyph& glyph(char32_t codepoint);

    float ascent(float px) const { return ascent_ * px; }
    float descent(float px) const { return descent_ * px; }  // negative: below the baseline
    float lineHeight(float px) const { return lineGap_ * px; }
    // Width of the widest line and the height of all lines of `text` at `px`.
    glm::vec2 measure(std::string_view text, float px);

    static constexpr float kBakeSize = 40.0f;
    static constexpr int kPadding = 5;

private:
    Font() = default;
    bool bake(char32_t codepoint, Glyph& out);

    struct Info;
    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    float scale_ = 0.0f;  // font units to bake pixels
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;  // per pixel of size
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

}  // namespace bh
