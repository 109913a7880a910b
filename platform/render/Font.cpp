/*
 * Loads a TrueType font and bakes its glyphs as distance fields into one atlas, from which text of
 * any size is drawn. load sets up the font data, the metrics and the atlas before it asks for the
 * first glyphs. After that glyph serves from its cache and calls bake on a miss, which packs the
 * new glyph at the shared pen position. measure decodes text with nextCodepoint and goes through
 * glyph too, so measuring can also change the atlas.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "platform/render/Texture.h"

namespace bh {

namespace {
constexpr int kAtlasSize = 1024;
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

// `at` must be inside the text. The lead byte gives the number of following bytes and the top
// bits, and each following byte adds six more: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is
// U+00E9.
char32_t nextCodepoint(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(at);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++at;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07u;
    } else {
        ++at;
        return kReplacement;
    }
    // A sequence cut off by the end of the text uses up the rest and yields a single replacement.
    if (at + static_cast<std::size_t>(extra) >= s.size()) {
        at = s.size();
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = byte(at + static_cast<std::size_t>(k));
        if ((n & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence, so that it is decoded on its own next: E2
            // 41 42 gives U+FFFD, "A", "B".
            at += static_cast<std::size_t>(k);
            return kReplacement;
        }
        cp = (cp << 6) | (n & 0x3Fu);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return cp;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the font file";
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->path_ = path;
    // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must stay
    // unchanged for as long as info_ is used.
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (f->data_.empty() || offset < 0 || !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
        error = path + ": not a TrueType font";
        return nullptr;
    }
    f->scale_ = stbtt_ScaleForMappingEmToPixels(&f->info_->font, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info_->font, &ascent, &descent, &gap);
    // Dividing the bake size out again leaves metrics per pixel of text size. With 2048 units to
    // the em, an ascent of 1900 becomes about 0.93, so text at 12 pixels rises about 11.
    const float perPx = f->scale_ / kBakeSize;
    f->ascent_ = static_cast<float>(ascent) * perPx;
    f->descent_ = static_cast<float>(descent) * perPx;
    // descent is negative, so subtracting it adds the part below the baseline.
    f->lineGap_ = static_cast<float>(ascent - descent + gap) * perPx;
    f->atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, Color{1.0f, 1.0f, 1.0f, 0.0f});
    f->atlas_->setWrap(TextureWrap::Clamp);
    for (char32_t c = 32; c < 127; ++c) f->glyph(c);
    for (char32_t c = 160; c < 256; ++c) f->glyph(c);
    return f;
}

const Font::Glyph& Font::glyph(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    Glyph g;
    // The test for kReplacement ends the recursion when the font lacks that glyph as well; an
    // empty one is then stored. Fallbacks are stored under the code point asked for, so a failed
    // bake is not tried again.
    if (!bake(cp, g) && cp != kReplacement) {
        const Glyph fallback = glyph(kReplacement);
        return glyphs_.emplace(cp, fallback).first->second;
    }
    return glyphs_.emplace(cp, g).first->second;
}

bool Font::bake(char32_t cp, Glyph& out) {
    const int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp));
    // Index 0 is the font's "missing" glyph. A space is let through even so, because it needs only
    // an advance.
    if (index == 0 && cp != ' ') return false;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &bearing);
    out.advance = static_cast<float>(advance) * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline lies at 128 and the value falls by 128 / 5 = 25.6 per pixel, so it reaches 0
    // just at the edge of the 5-pixel padding.
    unsigned char* sdf = stbtt_GetGlyphSDF(&info_->font, scale_, index, kPadding, 128,
                                           128.0f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    if (!sdf) return true;  // a space: it only advances
    // Glyphs fill rows from left to right, and a new row starts below the tallest glyph of the
    // last one. The spare texel between neighbours keeps filtering from blending them.
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
        stbtt_FreeSDF(sdf, nullptr);
        return false;  // full: the glyph shows as the replacement
    }
    auto& px = atlas_->mutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t at = (static_cast<std::size_t>(penY_ + y) * kAtlasSize + static_cast<std::size_t>(penX_ + x)) * 4;
            // Only alpha is written; the colour stays the white the atlas was filled with.
            px[at + 3] = sdf[y * w + x];
        }
    }
    stbtt_FreeSDF(sdf, nullptr);
    atlas_->markChanged();
    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    out.uv0 = glm::vec2(static_cast<float>(penX_), static_cast<float>(penY_)) * inv;
    out.uv1 = glm::vec2(static_cast<float>(penX_ + w), static_cast<float>(penY_ + h)) * inv;
    out.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
    out.size = {static_cast<float>(w), static_cast<float>(h)};
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

// Empty text still counts as one line, and a "\n" at the end adds another.
glm::vec2 Font::measure(std::string_view text, float px) {
    const float s = px / kBakeSize;
    float widest = 0.0f, line = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = nextCodepoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        line += glyph(cp).advance * s;
    }
    widest = std::max(widest, line);
    return {widest, static_cast<float>(lines) * lineHeight(px)};
}

}  // namespace bh
