/*
 * Holds a surface's shader, colours, texture and named floats, and tells cheaply whether two
 * materials would draw the same. The setters of anything visible zero the cached hash look_, and
 * look() works it out again when next asked. Because different materials can share a hash,
 * looksLike() compares the fields themselves. Ids come from one shared counter.
 */
#include "platform/render/Material.h"

#include <atomic>
#include <cstring>
#include <functional>

namespace bh {

namespace {
// Atomic, so materials made on different threads still get different ids.
std::atomic<std::uint64_t> nextMaterialId{1};

struct KindName {
    ShaderKind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {ShaderKind::Lit, "Lit"},
    {ShaderKind::Unlit, "Unlit"},
    {ShaderKind::WindscreenDrop, "WindscreenDrop"},
    {ShaderKind::ScreenMask, "ScreenMask"},
};
}  // namespace

const char* shaderKindName(ShaderKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

std::optional<ShaderKind> shaderKindFromName(std::string_view name) {
    for (const auto& k : kKinds)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

Material::Material(ShaderKind shader, std::string name)
    : id_(nextMaterialId.fetch_add(1)), name_(std::move(name)), shader_(shader) {
    // Drops are only ever seen through: they blend by nature.
    transparent_ = shader == ShaderKind::WindscreenDrop;
}

// An alpha of 1 leaves the constructor's choice alone, so an opaque-coloured WindscreenDrop still
// blends.
std::shared_ptr<Material> Material::create(ShaderKind shader, Color color, std::string name) {
    auto m = std::make_shared<Material>(shader, std::move(name));
    m->setColor(color);
    if (color.a < 1.0f) m->setTransparent(true);
    return m;
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(shader_, name_);
    // The assignment copies the source's id over the new one, so the new one is kept aside first.
    // The cached hash comes along too and stays valid, as the visible fields are equal.
    const std::uint64_t fresh = m->id_;
    *m = *this;
    m->id_ = fresh;  // a copy is a material of its own (it batches with the original while they look alike)
    return m;
}

float Material::getFloat(std::string_view name, float fallback) const {
    for (const auto& [k, v] : floats_)
        if (k == name) return v;
    return fallback;
}

void Material::setFloat(std::string_view name, float value) {
    // Cleared before the search because an existing name returns from inside the loop.
    look_ = 0;
    for (auto& [k, v] : floats_) {
        if (k == name) {
            v = value;
            return;
        }
    }
    floats_.emplace_back(std::string(name), value);
}

namespace {
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void mix(std::size_t& h, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    mix(h, static_cast<std::size_t>(bits));
}
}  // namespace

std::size_t Material::look() const {
    if (look_) return look_;
    // The kinds run from 0 to 3, so adding 16 cannot turn one into another: a transparent
    // WindscreenDrop starts at 18.
    std::size_t h = static_cast<std::size_t>(shader_) + (transparent_ ? 16u : 0u);
    for (float f : {color_.r, color_.g, color_.b, color_.a, offset_.x, offset_.y, scale_.x, scale_.y, smoothness_})
        mix(h, f);
    // Textures count by address: two with the same pixels still differ.
    mix(h, std::hash<const Texture*>{}(mainTexture_.get()));
    for (const auto& [name, value] : floats_) {
        mix(h, std::hash<std::string>{}(name));
        mix(h, value);
    }
    // 0 is the mark for "not worked out", so a hash that comes to 0 is stored as 1.
    look_ = h ? h : 1;
    return look_;
}

bool Material::looksLike(const Material& o) const {
    return shader_ == o.shader_ && transparent_ == o.transparent_ && color_ == o.color_ && offset_ == o.offset_ &&
           scale_ == o.scale_ && smoothness_ == o.smoothness_ && mainTexture_ == o.mainTexture_ && floats_ == o.floats_;
}

bool Material::hasFloat(std::string_view name) const {
    for (const auto& kv : floats_)
        if (kv.first == name) return true;
    return false;
}

}  // namespace bh
