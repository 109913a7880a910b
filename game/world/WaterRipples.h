#pragma once
// The texture of open water: a tileable field of soft ripple crests on a water blue, for a
// surface whose texture offset drifts (WaterScroller).

#include <memory>

namespace bh {

class Texture;

std::shared_ptr<Texture> makeWaterRipples(int size = 64);

}  // namespace bh
