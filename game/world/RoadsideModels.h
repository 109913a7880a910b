#pragma once
// The road's furniture modelled in code, named "roadside <what>" in scene files, each at its own
// size in the space of the object that draws it (y up from its foot unless said otherwise).
// What each is and its material slots:
//   canopy        the gas station's roof, 20 × 0.9 × 16 round its centre: fascia, band, lights
//   pump          a fuel pump, 0.9 × 1.9 × 0.7 round its centre: body, cabinet, screens and hoses
//   column        a canopy column, 0.6 × 6.6 × 0.6 round its centre: shaft, collar
//   booth         a toll booth, 2.2 × 3 × 4 round its centre, its window to -z: walls, roof (and
//                 sill and door), glass
//   tollCanopy    the toll's roof, 18.6 × 0.7 × 8 round its centre, lane lights on both faces
//                 (green over the lane that drives through that way, red over the other):
//                 fascia, band, green, red, housing
//   boom          a barrier's arm, 11.4 m along x round its centre: red, white
//   housing       a barrier's cabinet, 0.8 × 1.3 × 0.8 round its centre: paint, cap
//   rest          the post the arm rests on, 0.3 × 1.1 × 0.3 round its centre: paint, cap
//   fence         a 4 m rail fence along x, on the ground: posts, rails
//   picket        a 4 m picket fence along x, on the ground: pickets
//   lamp          a street lamp, its pole 6 m high round its centre, the arm out to -x: pole, head, lens

#include <memory>
#include <string_view>

namespace bh {

// Below this radius on screen (pixels) each is drawn coarse: its main blocks without bevels,
// caps, lights' housings, hoses or pickets.
inline constexpr float kRoadsideCoarsePixels = 64.0f;

class Mesh;
class MeshLibrary;

std::shared_ptr<Mesh> makeRoadsideModel(std::string_view what);
void defineRoadsideModels(MeshLibrary& library);

}  // namespace bh
