#pragma once
// The ground's materials as pictures made in code at start-up, each tiling and mip-mapped, grey
// around white so the world's own colours tint them: "ground asphalt" (one lane across, 32 m
// along: grain, darker wheel tracks, a few patches), "ground paint" (worn road paint),
// "ground gravel", "ground grass" (tufts and colour variation), "ground dirt" and
// "ground concrete" (4 m slabs, two each way, with their joints). Metres per tile are the
// k...Tile constants; a material's scale of 1 / tile puts uvs in metres.

#include <memory>
#include <string_view>

namespace bh {

class Texture;
class TextureLibrary;

inline constexpr float kAsphaltTile = 32.0f;  // m along the lane per tile (across: one lane)
inline constexpr float kPaintTile = 2.0f;
inline constexpr float kGravelTile = 3.0f;
inline constexpr float kGrassTile = 12.0f;
inline constexpr float kDirtTile = 8.0f;
inline constexpr float kConcreteTile = 8.0f;
// The quality level the open ground's pictures (grass, dirt), the paint's wear and the gravel's
// stones are drawn from: the cheaper levels keep the grass's patches of tone, the asphalt's
// tracks and patches and the yards' slabs (drawn from level 1).
inline constexpr int kFieldDetailFrom = 3;

// The texture of `kind` (asphalt, paint, gravel, grass, dirt, concrete), or null.
std::shared_ptr<Texture> makeGroundTexture(std::string_view kind);
void defineGroundTextures(TextureLibrary& library);

}  // namespace bh
