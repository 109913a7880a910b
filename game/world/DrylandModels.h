#pragma once
// The dry lands' plants and rocks, modelled in code and named "dryland <what>" in scene files,
// each standing on the ground at y = 0 and with coarser stand-ins for far away:
//   "dryland cactus"    a 4.6 m column cactus with two arms
//   "dryland bush"      a low, wide scrub bush of three lumps
//   "dryland deadTree"  a bare 4.9 m tree of a trunk and four branches
//   "dryland pillar"    an 11 m rock pillar: a column under a wider cap stone

#include <memory>
#include <string_view>

namespace bh {

class Mesh;
class MeshLibrary;

std::shared_ptr<Mesh> makeDrylandModel(std::string_view what);
void defineDrylandModels(MeshLibrary& library);

}  // namespace bh
