#pragma once
// The meshes content names: the built-in shapes, shared by every renderer that names one (one
// GPU copy, drawn instanced), and the named sequences of meshes the animated-mesh player plays,
// which a game defines before the content that names them is read. Each is made once, on first
// use. The render components keep one library with the component registry
// (registry.extension<MeshLibrary>()), so scene files and the game agree on the names.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace bh {

using MeshSequence = std::vector<std::shared_ptr<Mesh>>;
using MeshSequenceMaker = std::function<MeshSequence()>;

class MeshLibrary {
public:
    // "box", "plane", "sphere", "cylinder", "wheel", "quad" (see makeBuiltinMesh), "bevelBox",
    // "wedge", "taperedBox", "tube" (see makeShapeMesh), or a family's: "<family> <arguments>";
    // null for other names.
    std::shared_ptr<Mesh> mesh(std::string_view name);

    // Meshes a game makes in code from a few words: a name "<family> <arguments>" asks `make`
    // for the mesh of those arguments (null when it cannot make them), once; every renderer that
    // names the same words shares it. False (and nothing changes) when the family is taken.
    using FamilyMaker = std::function<std::shared_ptr<Mesh>(std::string_view arguments)>;
    bool defineFamily(std::string family, FamilyMaker make);

    // Adds `name`, made by `make` on first use. False (and nothing changes) when the name is taken.
    bool defineSequence(std::string name, MeshSequenceMaker make);
    bool hasSequence(std::string_view name) const;
    // Every defined name, sorted.
    std::vector<std::string> sequenceNames() const;
    // The cached frames of `name` (made now if this is the first use), or null for an unknown
    // name or a maker that made no frames.
    std::shared_ptr<const MeshSequence> sequence(std::string_view name);

private:
    struct Sequence {
        MeshSequenceMaker make;
        std::shared_ptr<const MeshSequence> made;
    };
    // Names are checked on the loading thread while the main thread plays: one lock for all.
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
    std::map<std::string, Sequence, std::less<>> sequences_;
    std::map<std::string, FamilyMaker, std::less<>> families_;
};

// What a scene file writes in a player's `clip`: the name of a sequence of the library the file
// was read with (checked when the file is read), or empty for none.
struct MeshSequenceName {
    std::string name;
    MeshLibrary* library = nullptr;
    bool empty() const { return name.empty(); }
};

}  // namespace bh
