/*
 * Hands out shared meshes and mesh sequences by name, making each on first request and keeping it
 * in a map. Game code registers family and sequence makers beforehand, and later lookups run them.
 * One mutex guards the three maps and stays held while a maker runs, so a maker must not call back
 * into the same library.
 */
#include "platform/render/MeshLibrary.h"

#include <algorithm>

#include "platform/render/LodMeshes.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Primitives.h"

namespace bh {

std::shared_ptr<Mesh> MeshLibrary::mesh(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    std::shared_ptr<Mesh> made = makeBuiltinMesh(name);
    if (made) addBuiltinLods(*made, name);
    if (!made) made = makeShapeMesh(name);
    if (!made) {
        const std::size_t space = name.find(' ');
        // The text before the first space picks the family and the rest goes to its maker: "pipe 2
        // 3" asks "pipe" for "2 3".
        if (auto f = families_.find(name.substr(0, space)); f != families_.end() && space != std::string_view::npos)
            made = f->second(name.substr(space + 1));
    }
    // A null result isn't stored, so the same name is tried afresh next time.
    if (made) meshes_.emplace(std::string(name), made);
    return made;
}

bool MeshLibrary::defineFamily(std::string family, FamilyMaker make) {
    // mesh() cuts names at the first space, so a family containing one could not be found.
    if (family.empty() || family.find(' ') != std::string::npos || !make) return false;
    std::lock_guard lock(mutex_);
    return families_.emplace(std::move(family), std::move(make)).second;
}

bool MeshLibrary::defineSequence(std::string name, MeshSequenceMaker make) {
    if (name.empty() || !make) return false;
    std::lock_guard lock(mutex_);
    return sequences_.emplace(std::move(name), Sequence{std::move(make), nullptr}).second;
}

bool MeshLibrary::hasSequence(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return sequences_.find(name) != sequences_.end();
}

std::vector<std::string> MeshLibrary::sequenceNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, sequence] : sequences_) names.push_back(name);
    return names;
}

std::shared_ptr<const MeshSequence> MeshLibrary::sequence(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = sequences_.find(name);
    if (it == sequences_.end()) return nullptr;
    Sequence& s = it->second;
    if (!s.made) {
        auto frames = std::make_shared<MeshSequence>(s.make());
        // Null frames are dropped; if none remain, `made` stays null and the next call runs the
        // maker again.
        std::erase(*frames, nullptr);
        if (frames->empty()) return nullptr;
        s.made = std::move(frames);
    }
    return s.made;
}

}  // namespace bh
