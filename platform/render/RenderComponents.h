#pragma once
// Registers the render components under the names scene files use: MeshRenderer, Camera,
// Light, Environment, PostProcessing, Sharpen, MaskEffect, AnimatedMeshPlayer (clips: MeshSequences.h),
// AnimationController.
//
// Meshes are named ("box", "wheel"; see builtinMesh); materials are written inline:
//   "materials": [{"shader": "Lit", "color": [0.8, 0.1, 0.1, 1], "transparent": false,
//                  "smoothness": 0.4, "offset": [0, 0], "scale": [1, 1], "floats": {"_yPos": 0}}]

namespace bh {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace bh
