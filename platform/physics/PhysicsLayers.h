#pragma once
// Object layers are the collision groups: layer n is bit n of a mask. Casts never hit layer 2.

#include <cstdint>

namespace bh {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreCastsLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}

}  // namespace bh
