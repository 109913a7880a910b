#pragma once
// How scene files write a material, for any component with a material field:
//   {"shader": "Lit", "color": [0.8, 0.1, 0.1, 1], "transparent": false, "smoothness": 0.4,
//    "offset": [0, 0], "scale": [1, 1], "floats": {"_yPos": 0}, "texture": "asphalt"}
// Reading one makes a new material; the codec lives with the render components. A texture is
// named as the registry's TextureLibrary defines it, in a material or in a texture field.

#include <memory>
#include <string>

#include "platform/content/ComponentRegistry.h"

namespace bh {

class Material;
class Texture;

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static const char* typeName() { return "material"; }
    static std::string read(const nlohmann::json& j, std::shared_ptr<Material>& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static const char* typeName() { return "texture name"; }
    static std::string read(const nlohmann::json& j, std::shared_ptr<Texture>& out, LoadContext& ctx);
};

}  // namespace bh
