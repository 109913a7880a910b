#pragma once
// Buildings modelled in code, named "building <kind> w=W h=H d=D" in scene files: a house, a
// shop, a shed, a hall, a container stack, a chimney or an office block whose walls fill the
// box W × H × D metres (x across its front, which faces +x, z along it). Every mesh is made at
// that size and then scaled into the unit box the Building template's collider has (x and z
// from -0.5 to 0.5, the walls' height from -0.5 to 0.5), so that the template's root, scaled
// by W × H × D, shows it undistorted; roofs, chimneys and eaves reach out of the box by up to
// 2 m. Slots: walls (paint), roof, trim (frames, doors, sills, ribs), glass.
//
// The Warehouse template's hall and dock are made at their own size the same way: "building
// warehouse" (walls with their ribs, roof and doors, trim, door seals, painted frames and band)
// and "building dock" (concrete, rubber bumpers, the painted edge).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace bh {

class Mesh;
class MeshLibrary;

// The houses a town is built of, and its shop. `size` is the box the house's collider fills.
struct TownBuilding {
    const char* kind;  // "house0" … "house3", "shop"
    glm::vec3 size;    // m: depth to the street (x), height to halfway up the roof (y), frontage (z)
    const char* roof;  // the roof's colour
};
inline constexpr std::array<TownBuilding, 4> kTownHouses{{
    {"house0", {8.0f, 4.4f, 9.0f}, "#8a3b2e"},    // a cottage under a steep gable
    {"house1", {9.0f, 7.2f, 10.0f}, "#4d5358"},   // two storeys under a hipped roof
    {"house2", {9.0f, 4.0f, 14.0f}, "#6b4a3a"},   // a long bungalow
    {"house3", {10.0f, 7.6f, 8.0f}, "#4d5358"},   // a town house, flat roof behind a parapet
}};
inline constexpr TownBuilding kTownShop{"shop", {12.0f, 5.0f, 14.0f}, "#5a5f64"};
// The office block every plain building of a level is drawn as, stretched to its own box: one
// mesh, so that they all draw in the same few calls.
inline constexpr glm::vec3 kBlockSize{14.0f, 7.0f, 12.0f};

// Below this radius on screen (pixels) a building is drawn coarse: its walls, roofs and doors,
// without bevels, trim and glass.
inline constexpr float kBuildingCoarsePixels = 64.0f;

// The mesh name of a building of `kind` whose walls fill `size`.
std::string buildingModelName(std::string_view kind, const glm::vec3& size);

std::shared_ptr<Mesh> makeBuildingModel(std::string_view words);
void defineBuildingModels(MeshLibrary& library);

}  // namespace bh
