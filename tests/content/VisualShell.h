#pragma once
// What content shows of a solid box collider: a child drawing a body round the collider's box,
// so that the truck looks as big as it bumps.

#include <memory>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Mesh.h"

namespace bh::test {

inline bool nearlyEqual(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// The box a renderer child of `o` draws round, in `o`'s space: its mesh's bounds moved by the
// child's own position, rotation and scale.
inline Bounds drawnBounds(const Transform& child, const Mesh& mesh) {
    Bounds out{glm::vec3(1e30f), glm::vec3(-1e30f)};
    const Bounds& b = mesh.bounds();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z);
        const glm::vec3 q = child.localPosition() + child.localRotation() * (child.localScale() * p);
        out.min = glm::min(out.min, q);
        out.max = glm::max(out.max, q);
    }
    return out;
}

// The renderer that shows `o`'s solid box collider, or null (also when `o` has none): a child
// whose drawing fills the box to within 5 cm on every side, so that nothing the vehicle bumps
// with is left unseen, and stands out of it by at most 2 m (mirrors, a bonnet's cab behind it, stacks).
inline const MeshRenderer* visualShell(const GameObject& o) {
    const auto* box = o.getComponent<BoxCollider>();
    if (!box || box->isTrigger()) return nullptr;
    const glm::vec3 lo = box->center() - 0.5f * box->size(), hi = box->center() + 0.5f * box->size();
    for (const Transform* c : o.transform().children()) {
        const auto* r = c->gameObject().getComponent<MeshRenderer>();
        if (!r || !r->mesh() || r->mesh()->triangleCount() == 0) continue;
        const Bounds d = drawnBounds(*c, *r->mesh());
        if (glm::all(glm::lessThanEqual(d.min, lo + 0.05f)) && glm::all(glm::greaterThanEqual(d.max, hi - 0.05f)) &&
            glm::all(glm::greaterThanEqual(d.min, lo - 2.0f)) && glm::all(glm::lessThanEqual(d.max, hi + 2.0f)))
            return r;
    }
    return nullptr;
}

}  // namespace bh::test
