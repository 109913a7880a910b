#pragma once
// The scenery of the dry lands (its kinds are in SceneryKinds): the mix a map's
// scrub is scattered from, and how a mine and a quarry are dressed where the map places them.

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

namespace bh {

// Which plant of a map's scrub stands at a spot, from a number 0..1: mostly bushes, then cacti,
// a few dead trees.
const char* drylandScrubPick(float chance);

// Lays out a mine ("mine") or a quarry ("quarry") in its place's frame (x right, z towards the
// road, the place itself `side` m from the centreline): `building` stands a box of `size` and colour at `offset`, `prop` a moving prop's template
// at `offset` turned `turn` degrees. False for other kinds.
using PlaceBuilding = std::function<void(const glm::vec3& offset, const glm::vec3& size, const char* color)>;
using PlaceProp = std::function<void(const char* templ, const glm::vec3& offset, float turn)>;
bool dressDrylandPlace(std::string_view kind, const PlaceBuilding& building, const PlaceProp& prop);

}  // namespace bh
