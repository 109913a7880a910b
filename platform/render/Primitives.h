#pragma once
// Procedural meshes. All are centred on the origin unless said otherwise; +x right, +y up, +z
// forward (a left-handed world). Triangles a, b, c are wound so that cross(b - a, c - a) points
// out of the front face; u runs to the right and v up as a viewer in front sees it.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace bh {

std::shared_ptr<Mesh> makeBox(const glm::vec3& size = glm::vec3(1.0f));
// Lies in the xz plane facing +y; `segments` cells along each side.
std::shared_ptr<Mesh> makePlane(const glm::vec2& size = glm::vec2(10.0f), int segments = 1);
std::shared_ptr<Mesh> makeSphere(float radius = 0.5f, int rings = 12, int segments = 24);
// Axis along y, capped at both ends.
std::shared_ptr<Mesh> makeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Axis along y, apex up, base closed; flat-shaded facets, so a few segments read as low-poly
// foliage (a conifer's tiers) and need no coarser stand-in far away.
std::shared_ptr<Mesh> makeCone(float radius = 0.5f, float height = 1.0f, int segments = 8);
// A coarse ball with every triangle flat-shaded and its points pushed in and out a little, so
// it reads as a low-poly tree crown or bush; few enough triangles to need no stand-in.
std::shared_ptr<Mesh> makeFacetedSphere(float radius = 0.5f, int rings = 5, int segments = 9);

// A wheel turning about x: submesh 0 is the tyre (tread and sidewalls), submesh 1 the rim
// (both faces and the hub), so a renderer gives them separate materials.
struct WheelShape {
    float radius = 0.5f;
    float width = 0.3f;
    float rimRadius = 0.3f;
    int segments = 24;
};
std::shared_ptr<Mesh> makeWheel(const WheelShape& shape = {});

// A road surface along a polyline of centre points: `width` across, banked about the direction
// of travel by `bankingDegrees` at each point (one value for all, or one per point; positive
// raises the right edge). v runs along the road, one unit per `uvLength` metres.
struct RoadShape {
    std::vector<glm::vec3> points;
    float width = 7.0f;
    std::vector<float> bankingDegrees;
    float uvLength = 10.0f;
};
std::shared_ptr<Mesh> makeRoadRibbon(const RoadShape& road);

// A grid of `cells` over `size` in the xz plane, centred on the origin, lifted by `height(x, z)`.
std::shared_ptr<Mesh> makeTerrainGrid(const glm::vec2& size, const glm::ivec2& cells,
                                      const std::function<float(float x, float z)>& height);
// The same grid cut into `chunks` pieces across x and z (row by row, from -x -z), each its own
// mesh in the grid's coordinates, so the camera culls the pieces it does not see and draws the
// near ones first. Normals are those of the whole grid: no seams where pieces meet.
std::vector<std::shared_ptr<Mesh>> makeTerrainChunks(const glm::vec2& size, const glm::ivec2& cells,
                                                     const glm::ivec2& chunks,
                                                     const std::function<float(float x, float z)>& height);

// A new mesh of one of the built-in shapes content may name: "box", "plane", "sphere",
// "cylinder", "wheel", "quad" (a 1×1 quad in the xy plane facing -z, for screens and mirrors).
// Null for other names. MeshLibrary keeps one of each for the renderers that name it.
std::shared_ptr<Mesh> makeBuiltinMesh(std::string_view name);

}  // namespace bh
