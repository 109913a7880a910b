#pragma once
// Scenery props modelled in code, named "prop <what>" in scene files: "prop pipeStack" is six
// 6 m pipes of 0.8 m lying along x in rows of three, two and one, on the ground at y = 0.

#include <memory>
#include <string_view>

namespace bh {

class Mesh;
class MeshLibrary;

std::shared_ptr<Mesh> makePropModel(std::string_view what);
void definePropModels(MeshLibrary& library);

}  // namespace bh
