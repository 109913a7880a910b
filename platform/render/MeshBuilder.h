#pragma once
// Low-poly solids for models made in code, flat-shaded: every face has its own vertices and its
// own normal, so light picks out each facet and each bevel. Shapes go into numbered submeshes
// (one per material slot of the renderer that draws the mesh) through the transform set last.
// Axes as in Primitives: +x right, +y up, +z forward; faces are wound to face outwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace bh {

class MeshBuilder {
public:
    explicit MeshBuilder(int submeshes = 1);

    // Where the next shapes go: submesh `slot` (clamped to the submeshes there are) ...
    MeshBuilder& slot(int slot);
    // ... placed by `transform` (identity to start with).
    MeshBuilder& transform(const glm::mat4& transform);
    const glm::mat4& currentTransform() const { return transform_; }

    // A convex outline in the zy plane (x of each point is z, y is y; either winding), extruded
    // across x from -width/2 to +width/2. `bevel` cuts every edge by that much: the outline's
    // corners, and the rim where the sides meet the two end faces. 0 leaves them sharp.
    void prism(const std::vector<glm::vec2>& outlineZY, float width, float bevel = 0.0f);
    // Boxes thinner than this on any side are left sharp, whatever bevel they ask for.
    static constexpr float kSmallestBevelledSide = 0.08f;  // m
    // A box of `size` centred on `center`, its edges cut by `bevel`.
    void box(const glm::vec3& center, const glm::vec3& size, float bevel = 0.0f);
    // A box whose top face may be narrower, shallower and moved along z: bottom `bottom` (x, z)
    // at y = center.y - height/2, top `top` (x, z) moved forward by `topShiftZ`. A raked
    // windscreen, a tapered hood, a fairing.
    void taperedBox(const glm::vec3& center, const glm::vec2& bottom, const glm::vec2& top, float height,
                    float topShiftZ = 0.0f);
    // A tube along x with flat end caps, `segments` facets round (at least 3), centred on `center`.
    void tubeX(const glm::vec3& center, float radius, float length, int segments);
    // The same standing along y or lying along z.
    void tubeY(const glm::vec3& center, float radius, float length, int segments);
    void tubeZ(const glm::vec3& center, float radius, float length, int segments);
    // A wedge across x: full `size.y` high at its back (-z), sloping down to an edge at its front.
    void wedge(const glm::vec3& center, const glm::vec3& size, float bevel = 0.0f);
    // One flat convex polygon, facing the side its points wind counter-clockwise towards.
    void polygon(const std::vector<glm::vec3>& points);

    int triangleCount() const;
    // The mesh, one submesh per slot up to the last slot that has shapes.
    std::shared_ptr<Mesh> build(std::string name) const;

private:
    // Adds a face of a convex solid around `inside`, turned to face away from it.
    void face(std::vector<glm::vec3> points, const glm::vec3& inside);

    struct Part {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    std::vector<Part> parts_;
    int slot_ = 0;
    glm::mat4 transform_{1.0f};
};

// The shapes content can name on its own, each at unit size: "bevelBox" (a 1 m cube with 8 cm
// bevels), "wedge", "taperedBox" (a top 60% as wide and deep, for a cab roof or a hood) and "tube"
// (12 facets round, 1 m across and long, along y). Null for other names.
std::shared_ptr<Mesh> makeShapeMesh(std::string_view name);

// A regular polygon of `segments` corners and `radius` round the origin, starting at angle
// `phaseDegrees` from +x, counter-clockwise.
std::vector<glm::vec2> regularPolygon(int segments, float radius, float phaseDegrees = 0.0f);

}  // namespace bh
