#pragma once
// Draws a mesh with one material per submesh. The slot list is read as a copy, changed and
// written back; a renderer that wants its own copy of a shared material asks for an instance.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Material;
class Mesh;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    static void describe(ComponentType<MeshRenderer>& t);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh);

    // The slots, as a copy: change it and hand it back with setMaterials.
    std::vector<std::shared_ptr<Material>> materials() const { return materials_; }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    // Slot `i`, or null past the end.
    std::shared_ptr<Material> material(std::size_t i = 0) const;
    // Sets slot `i`, growing the list with nulls when needed.
    void setMaterial(std::size_t i, std::shared_ptr<Material> material);
    // This renderer's own copy of slot `i`, made on first call (changing it changes nobody else).
    std::shared_ptr<Material> instanceMaterial(std::size_t i = 0);
    // The material submesh `i` is drawn with: its slot, the last slot for extra submeshes, or
    // null (the renderer's default grey) when there are none.
    const Material* materialForSubmesh(std::size_t i) const;

    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool c) { castShadows_ = c; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool r) { receiveShadows_ = r; }

    void onEnable() override;
    void onDisable() override;

    // The render world's bookkeeping: how long the renderer has stayed put and, once it counts
    // as static, where the static grid keeps it.
    struct StaticState {
        std::uint64_t changes = ~std::uint64_t{0};  // the transform's worldChanges when last looked at
        const Mesh* mesh = nullptr;
        std::uint64_t meshRevision = 0;
        int stillFrames = 0;
        bool underBody = false;  // hangs under a stepped object: never static while it does
        int cell = -1;           // -1: not in the grid
        std::uint32_t slot = 0;
    };
    StaticState& staticState() { return static_; }
    const StaticState& staticState() const { return static_; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    StaticState static_;
};

}  // namespace bh
