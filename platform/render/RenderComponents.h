#pragma once
// Registers the render components under the names scene files use: MeshRenderer, Camera,
// Light, Environment, PostProcessing, Sharpen, MaskEffect, AnimatedMeshPlayer, AnimationController;
// and the registry's MeshLibrary, which the mesh fields and the players' clips name (a game adds
// its sequences to registry.extension<MeshLibrary>()).
//
// Meshes are named ("box", "wheel"; see makeBuiltinMesh); materials are written inline:
//   "materials": [{"shader": "Lit", "color": [0.8, 0.1, 0.1, 1], "transparent": false,
//                  "smoothness": 0.4, "offset": [0, 0], "scale": [1, 1], "floats": {"_yPos": 0}}]

namespace bh {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace bh
