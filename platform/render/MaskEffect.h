#pragma once
// Passes a camera's image through a material: a ScreenMask material covers the image with its
// colour where its texture is opaque; a WindscreenDrop material bends the image through drops.
// The shader reads the camera's image as `_CameraTex`, the material's texture as `uMainTex`.

#include <memory>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Material;

class MaskEffect : public Component {
public:
    MaskEffect() = default;
    explicit MaskEffect(std::shared_ptr<Material> material) : material_(std::move(material)) {}
    static void describe(ComponentType<MaskEffect>& t);
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace bh
