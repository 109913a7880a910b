#pragma once
// Low plants modelled in code, named "plant <what>" in scene files, standing on the ground at
// y = 0, one material slot (the leaves), each with coarser stand-ins for far away:
//   bush    three faceted clumps, about 2.4 m across and 1.5 m high
//   shrub   a rounder single clump, about 1.6 m across and 1.2 m high
//   tufts   four tufts of grass blades spread over about 1.6 m, up to 0.5 m high
//
//   what    full        below 24 px radius   below 9 px   below 4 px
//   bush    72          24 (one clump)       24           none
//   shrub   40          40                   40           none
//   tufts   96          96                   none         none
// ("none": a stand-in of no triangles, so nothing is drawn that far away.) Each level is one
// more instanced call wherever some are near and some far, so the plants keep few of them;
// they cast no shadows (their templates say so), which a field of them would fill the map with.

#include <memory>
#include <string_view>

namespace bh {

class Mesh;
class MeshLibrary;

std::shared_ptr<Mesh> makePlantModel(std::string_view what);
void definePlantModels(MeshLibrary& library);

}  // namespace bh
