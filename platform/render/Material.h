#pragma once
// How a surface looks: which shader, a colour, a main texture with its offset and scale, named
// float parameters the shader reads as uniforms of the same name ("_yPos", "_Distortion"), and
// whether it is transparent (drawn after the opaque surfaces, back to front, blended).
//
// Materials are shared by default; a renderer that changes its own copy asks for an instance
// (MeshRenderer::instanceMaterial), as a truck's paint colour does.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace bh {

class Texture;

enum class ShaderKind {
    Lit,             // sun, ambient, sky, fog, shadows, point lights
    Unlit,           // colour × texture, fog
    WindscreenDrop,  // drops scrolled by _yPos that bend what is behind by _Distortion
    ScreenMask,      // for the mask effect: the material's colour covers the camera image where the texture is opaque
};
const char* shaderKindName(ShaderKind kind);
std::optional<ShaderKind> shaderKindFromName(std::string_view name);

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});
    static std::shared_ptr<Material> create(ShaderKind shader, Color color, std::string name = {});
    std::shared_ptr<Material> clone() const;

    std::uint64_t id() const { return id_; }
    // A hash of everything that shows when drawn (not the name or id): copies that look alike
    // hash alike, so the renderer can draw them in one instanced call.
    std::size_t look() const;
    bool looksLike(const Material& other) const;
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    ShaderKind shader() const { return shader_; }
    void setShader(ShaderKind s) { shader_ = s; look_ = 0; }

    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; look_ = 0; }
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); look_ = 0; }
    const glm::vec2& mainTextureOffset() const { return offset_; }
    void setMainTextureOffset(const glm::vec2& o) { offset_ = o; look_ = 0; }
    const glm::vec2& mainTextureScale() const { return scale_; }
    void setMainTextureScale(const glm::vec2& s) { scale_ = s; look_ = 0; }

    // Named float parameters; reading one that was never set gives `fallback`.
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    void setFloat(std::string_view name, float value);
    bool hasFloat(std::string_view name) const;
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }

    bool transparent() const { return transparent_; }
    void setTransparent(bool t) { transparent_ = t; look_ = 0; }
    // Lit surfaces: 0 matte … 1 glossy.
    float smoothness() const { return smoothness_; }
    void setSmoothness(float s) { smoothness_ = s; look_ = 0; }

private:
    std::uint64_t id_;
    std::string name_;
    ShaderKind shader_;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> mainTexture_;
    glm::vec2 offset_{0.0f};
    glm::vec2 scale_{1.0f};
    std::vector<std::pair<std::string, float>> floats_;
    bool transparent_ = false;
    float smoothness_ = 0.2f;
    mutable std::size_t look_ = 0;  // 0: not worked out since the last change
};

}  // namespace bh
