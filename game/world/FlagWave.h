#pragma once
// The waving flag of the trucks' banners, a mesh sequence the animated-mesh player plays: frames
// of one loop of a cloth hanging from a pole along y at x = 0 and flying towards +x, 1 m long and
// 0.6 m high, centred on y = 0, seen from both sides. Defined under kFlagWaveSequence by
// registerWorldComponents.

#include "platform/render/MeshLibrary.h"

namespace bh {

inline constexpr const char* kFlagWaveSequence = "flagWave";
inline constexpr int kFlagWaveFrames = 24;

MeshSequence makeFlagWave(int frames = kFlagWaveFrames);

}  // namespace bh
