#pragma once
// The ground of a world map from a compact description: a rolling land made from a seed, hills
// and valleys placed by hand, and the roads pressed into it (flat under the carriageway and its
// shoulders, then cuttings and embankments that meet the land over a blend). The result is a grid
// of heights for a height-field collider and the drawn terrain alike. Pure, so the level loader
// can check roads against it on its loading thread.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace bh {

class TerrainShape {
public:
    struct Hill {
        glm::vec2 position{0.0f};  // x, z
        float radius = 100.0f;     // m to where it meets the land
        float height = 20.0f;      // m; below 0 a valley
    };
    // A flat-topped hill with steep flanks: level out to `top` of its radius, then falling to the
    // land at its radius. Mesas side by side make one plateau: where they overlap the higher
    // counts, not their sum.
    struct Mesa {
        glm::vec2 position{0.0f};  // x, z
        float radius = 300.0f;     // m to the foot of its flank
        float height = 60.0f;      // m
        float top = 0.5f;          // share of the radius that is flat
    };
    // The centreline of a road or a turn with its heights, and how wide it is.
    struct Corridor {
        std::vector<glm::vec3> points;
        float halfWidth = 5.0f;
    };

    glm::vec2 corner{0.0f};  // x, z of the grid's first corner
    float spacing = 8.0f;    // m between grid points
    int columns = 2;
    int rows = 2;
    std::uint32_t seed = 1;
    float relief = 0.0f;        // m, how far the rolling land rises and falls
    float wavelength = 400.0f;  // m between its crests
    std::vector<Hill> hills;
    std::vector<Mesa> mesas;
    float shoulder = 3.0f;  // m of flat ground beyond the carriageway
    float blend = 40.0f;    // m over which a cutting or an embankment meets the land

    // The land before any road is pressed in.
    float natural(float x, float z) const;
    // Every grid point's height (row by row), the corridors pressed in.
    std::vector<float> heights(const std::vector<Corridor>& corridors) const;
    // The far corner of the grid.
    glm::vec2 extent() const { return corner + glm::vec2(static_cast<float>(columns - 1), static_cast<float>(rows - 1)) * spacing; }
    // Whether (x, z) lies on the grid.
    bool covers(float x, float z) const;

private:
    float noise(float x, float z) const;
};

}  // namespace bh
