#pragma once
// The GLSL bodies of every program; GlProgram puts the version line for GL 3.3 core or
// GLES 3.0 in front. Only features both share are used.

namespace bh::glsl {

// Meshes: per-vertex position, normal, uv; per-instance model matrix and flags. The lit and
// unlit programs are built in variants by the defines their comments name.
extern const char* const kMeshVertex;
extern const char* const kGradeFunctions;
extern const char* const kLightingFunctions;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kDropFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

// Fullscreen passes: one triangle from gl_VertexID, vUv 0..1 over the viewport.
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPostFragment;
extern const char* const kCopyFragment;
extern const char* const kMaskFragment;
extern const char* const kScreenDropFragment;

extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace bh::glsl
