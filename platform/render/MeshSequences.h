#pragma once
// Named sequences of meshes for the animated-mesh player: each is made once, on first use, and
// shared by every player that names it. "flagWave" is built in; code may define more names
// before the content that uses them is loaded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace bh {

using MeshSequence = std::vector<std::shared_ptr<Mesh>>;
using MeshSequenceMaker = std::function<MeshSequence()>;

// The built-in waving flag: frames of one loop of a cloth hanging from a pole along y at x = 0
// and flying towards +x, 1 m long and 0.6 m high, centred on y = 0, seen from both sides.
inline constexpr int kFlagWaveFrames = 24;
MeshSequence makeFlagWave(int frames = kFlagWaveFrames);

// Adds `name`, made by `make` on first use. False (and nothing changes) when the name is taken.
bool defineMeshSequence(std::string name, MeshSequenceMaker make);
bool isMeshSequence(std::string_view name);
// Every defined name, sorted.
std::vector<std::string> meshSequenceNames();
// The cached frames of `name` (made now if this is the first use), or null for an unknown name
// or a maker that made no frames.
std::shared_ptr<const MeshSequence> meshSequence(std::string_view name);

// What a scene file writes in a player's `clip`: the name of a defined sequence (checked when
// the file is read), or empty for none.
struct MeshSequenceName {
    std::string name;
    bool empty() const { return name.empty(); }
};

}  // namespace bh
