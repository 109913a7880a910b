#pragma once
// The trucks' and trailers' models, made in code from a few words that the templates name as
// mesh families, e.g. "truckCab style=nose nose=2.1 roof=1.2 part=shell". One set of words gives
// one shared mesh. Each part lies in the space of the object that draws it (the cab, the truck's
// root, a wheel, the trailer's root), with submeshes in a fixed slot order per part, so a
// renderer's material list reads the same on every truck. Slots, per part:
//   cab shell: paint, trim (rubber, mirrors, steps), chrome;   glass: glass
//   nose: paint, trim;   fairing: paint;   bumper: chrome, trim;   grill N / hood N: chrome, trim
//   chassis: frame, alloy (tanks, stacks), rubber (mudflaps, fenders);   lamps: lens
//   interior: panels, dark (dash top, wheel), seats;   rim N: rim, hub;   fifth: plate
//   trailer body: body, trim, load;   trailer chassis: frame, guards, rubber

#include <memory>
#include <string_view>

namespace bh {

class Mesh;
class MeshLibrary;

// The families "truckCab", "truckChassis", "truckInterior", "truckRim", "trailerBody",
// "trailerChassis"; null for words a family does not know.
std::shared_ptr<Mesh> makeTruckPart(std::string_view family, std::string_view words);
void defineTruckModels(MeshLibrary& library);
// "<family> <words>": made once and kept, shared by every renderer that names the same words.
std::shared_ptr<Mesh> truckModel(std::string_view name);

}  // namespace bh
