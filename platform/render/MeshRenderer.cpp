/*
 * Holds a mesh and its material slots, and keeps the render world informed: enabling adds the
 * renderer, disabling removes it, and swapping the mesh wakes it if the static grid holds it. A
 * flag per slot records whether the material there is already this renderer's own copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace bh {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    if (material) materials_.push_back(std::move(material));
}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // The grid keeps the old mesh's bounds: draw it as a moving one until it settles again.
    if (static_.cell >= 0)
        if (auto* w = RenderWorld::find(scene())) w->wake(*this);
}

void MeshRenderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.clear();  // what comes back in may be shared again
}

std::shared_ptr<Material> MeshRenderer::material(std::size_t i) const {
    return i < materials_.size() ? materials_[i] : nullptr;
}

void MeshRenderer::setMaterial(std::size_t i, std::shared_ptr<Material> material) {
    if (i >= materials_.size()) materials_.resize(i + 1);
    materials_[i] = std::move(material);
    // The incoming material may be shared, so the next instanceMaterial() has to clone it again.
    if (i < instanced_.size()) instanced_[i] = false;
}

std::shared_ptr<Material> MeshRenderer::instanceMaterial(std::size_t i) {
    if (i >= materials_.size()) materials_.resize(i + 1);
    // The flags can lag behind the slots, which also grow without them; new flags start as not yet
    // cloned.
    if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
    if (!instanced_[i]) {
        materials_[i] = materials_[i] ? materials_[i]->clone() : std::make_shared<Material>();
        instanced_[i] = true;
    }
    return materials_[i];
}

const Material* MeshRenderer::materialForSubmesh(std::size_t i) const {
    if (materials_.empty()) return nullptr;
    // With two slots, submesh 5 gets min(5, 1), slot 1.
    return materials_[std::min(i, materials_.size() - 1)].get();
}

void MeshRenderer::onEnable() { RenderWorld::of(scene()).add(*this); }

void MeshRenderer::onDisable() {
    if (auto* w = RenderWorld::find(scene())) w->remove(*this);
}

}  // namespace bh
