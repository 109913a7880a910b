#pragma once
// A big surface that takes the sun's shadows (a stretch of ground, a road) reaches far past the
// shadow map's box, and a software rasterizer pays the shadow lookups on every pixel of it, also
// where the lit shader then finds the pixel outside the box. Its triangles are split each frame:
// those that may reach into the box are drawn with the shadow lookups, those wholly outside
// without, which looks the same (outside the box a surface is lit in full).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace bh {

class Mesh;
struct Bounds;
struct Submesh;

// The shadow box as the lit shaders test it: map coordinates (`toMap` times a world point) lie in
// it when x and y are within `low` … `high` and z is at most `high.z`.
struct ShadowBox {
    glm::mat4 toMap{1.0f};
    glm::vec3 low{0.0f};
    glm::vec3 high{1.0f};
    float margin = 0.0f;  // in map units: what the shader's push along the normal and the filter add

    // Where casters may have drawn into the map, on a grid of kCells × kCells over x and y in
    // 0 … 1 (row by row; a cell is 1 where one may have): the map elsewhere holds nothing, and a
    // surface that looks up only such cells is lit in full. Empty: anywhere.
    static constexpr int kCells = 64;
    std::vector<std::uint8_t> casterCells;
    // Marks the cells under a caster: its mesh's bounds `local`, placed by `model`.
    void addCaster(const Bounds& local, const glm::mat4& model);
};

// Whether the submesh's triangles, placed by `model`, may take shadows: all of them, none (each
// lies wholly outside the box or wholly over cells no caster marked, where the shadow lookups
// would find it lit in full), or some. For some, `inside` and `outside` hold their triangles
// (three indices each, in their order); otherwise they are left empty.
enum class ShadowReach { All, None, Some };
ShadowReach splitAtShadowBox(const Mesh& mesh, const Submesh& submesh, const glm::mat4& model, const ShadowBox& box,
                             std::vector<std::uint32_t>& inside, std::vector<std::uint32_t>& outside);

}  // namespace bh
