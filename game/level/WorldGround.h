#pragma once
// The ground of a world map in a scene: the terrain as a height-field collider and as drawn
// flat-shaded chunks coloured by the map's look, the roads and the turns at the junctions drawn
// on it with their markings and stop lines, and the water. Built when the object is created
// from the compact description the level writer gives it, with the same heights the loader
// checked the roads against.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class TerrainShape;
class Texture;

class WorldGround : public Component {
public:
    static void describe(ComponentType<WorldGround>& t);

    // The terrain (TerrainShape's values); the object stands at the grid's first corner.
    float spacing = 8.0f;
    int columns = 2;
    int rows = 2;
    int seed = 1;
    float relief = 0.0f;
    float wavelength = 400.0f;
    float shoulder = 3.0f;
    float blend = 40.0f;
    std::vector<glm::vec4> hills;  // x, z, radius, height (world x, z)
    std::vector<glm::vec4> mesas;  // x, z, radius, height (world x, z)
    std::vector<float> mesaTops;   // each mesa's flat share of its radius
    // Roads and turns, their centrelines one after the other: corridor k holds the points from
    // corridorStarts[k] up to the next start.
    std::vector<glm::vec3> corridorPoints;
    std::vector<int> corridorStarts;
    std::vector<float> corridorHalfWidths;
    std::vector<int> corridorLanes;  // 0: a turn, drawn without markings; -1: a railway's bed, levelled, not drawn
    std::vector<glm::vec4> stopLines;  // x, y, z of the centre, heading in degrees; across one lane
    std::vector<float> stopLineLengths;
    bool water = false;
    float waterLevel = 0.0f;
    std::vector<glm::vec4> fieldAreas;  // x0, z0, x1, z1 (world)
    std::vector<Color> fieldColors;
    Color groundColor{0.49f, 0.6f, 0.32f, 1.0f};
    Color steepColor{0.54f, 0.5f, 0.41f, 1.0f};
    Color shoreColor{0.79f, 0.73f, 0.54f, 1.0f};
    Color waterColor{0.24f, 0.44f, 0.56f, 1.0f};
    Color asphaltColor{0.29f, 0.29f, 0.31f, 1.0f};
    Color paintColor{0.91f, 0.91f, 0.89f, 1.0f};
    // Ground above snowLine (m, with a few metres of ragged edge) is drawn in snowColor.
    bool snow = false;
    float snowLine = 0.0f;
    Color snowColor{0.93f, 0.95f, 0.95f, 1.0f};
    // Level ground higher than `highAbove` (world height, m) is bare rock of `highColor`.
    Color highColor{0.62f, 0.38f, 0.25f, 1.0f};
    float highAbove = 1e9f;
    Color gravelColor{0.55f, 0.53f, 0.49f, 1.0f};
    // The materials' pictures (TextureLibrary names in a scene file); none: plain colours. With a
    // gravel texture the roads get gravel shoulders; with `patches` the grass varies in tone over
    // a few hundred metres, drier here and lusher there.
    std::shared_ptr<Texture> grassTexture, dirtTexture, asphaltTexture, paintTexture, gravelTexture;
    bool patches = false;

    void onCreate() override;

    // The heights the collider and the chunks were made from (row by row).
    const std::vector<float>& heights() const { return heights_; }

private:
    TerrainShape shape() const;
    void buildChunks();
    void buildRoads();
    void buildWater();

    std::vector<float> heights_;
};

}  // namespace bh
