#pragma once
// Coarser versions of the built-in shapes for far away, and how far each is drawn. A far tree
// crown or rock is a few dozen triangles instead of hundreds: at the sizes they are switched in,
// the outline moves by under a pixel and the shading shows no facets. Sizes are the radius of
// the bounding sphere (a sphere's own radius is 0.58 of it); switching nearer (48 px) showed
// facets in the light on near tree crowns.
//
//   shape     full           below 56 px radius   below 32 px         below 12 px        below 6 px
//   sphere    528 triangles  224 (8 rings × 16)   120 (6 rings × 12)  48 (4 rings × 8)   24 (3 rings × 6)
//   cylinder  96             96                   32 (8 segments)     32                 32
//
// The quality level scales the projected size before the pick (lodPixelScale): the cheaper
// levels switch to the coarse shapes nearer, the richest ones farther.
//
//   level  0     1     2     3     4     5
//   scale  0.5   0.7   1.0   1.0   1.4   2.0
//
// Shadow casters take the stand-in the main view would pick, and whatever lies in the sun's
// shadow box is drawn with that same one in every view: a finer surface than its caster would
// sit inside its own shadow and darken itself.

#include <string_view>

namespace bh {

class Mesh;

// Gives `mesh`, made as the built-in shape `name`, its coarser stand-ins (none for shapes that
// are already cheap).
void addBuiltinLods(Mesh& mesh, std::string_view name);

// What the projected radius is multiplied by before the stand-in is picked, at quality level
// `level` (0 … 5).
float lodPixelScale(int level);

}  // namespace bh
