#pragma once
// What content shows of a solid box collider: a child drawing the built-in box at the collider's
// size and centre, so that the truck looks exactly as big as it bumps.

#include <memory>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Mesh.h"

namespace bh::test {

inline bool nearlyEqual(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// The built-in unit box that content names "box" (a run's own copy of it, made by its mesh library).
inline bool isBuiltinBox(const std::shared_ptr<Mesh>& mesh) {
    return mesh && mesh->name() == "box" && nearlyEqual(mesh->bounds().min, glm::vec3(-0.5f)) &&
           nearlyEqual(mesh->bounds().max, glm::vec3(0.5f));
}

// The renderer that shows `o`'s solid box collider, or null (also when `o` has none).
inline const MeshRenderer* visualShell(const GameObject& o) {
    const auto* box = o.getComponent<BoxCollider>();
    if (!box || box->isTrigger()) return nullptr;
    for (const Transform* c : o.transform().children()) {
        const auto* r = c->gameObject().getComponent<MeshRenderer>();
        if (r && isBuiltinBox(r->mesh()) && nearlyEqual(c->localScale(), box->size()) &&
            nearlyEqual(c->localPosition(), box->center()))
            return r;
    }
    return nullptr;
}

}  // namespace bh::test
