/*
 * Converts between an object's local pose and its world pose and maintains the parent and child
 * links. Setters write the local fields and call touched(), which marks the cached matrices of the
 * whole subtree stale and tells the watchers; localToWorld rebuilds a matrix when it is next read.
 * World setters first convert the given value into the parent's space, so the local fields stay
 * the only source of the pose.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/TransformWatcher.h"

namespace bh {

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    touched();
}

// Runs only on a clean transform, so several setters in a row with no read between them raise
// changes_ once and notify once.
void Transform::dirtySubtree() {
    worldDirty_ = true;
    ++changes_;
    if (watcher_) watcher_->worldMoved(*this);
    for (Transform* c : children_) c->touched();
    if (TransformWatcher* w = nextMoveWatcher_) {
        // Cleared before the call, so a new watch set from inside worldMoved is kept.
        nextMoveWatcher_ = nullptr;
        w->worldMoved(*this);
    }
}

void Transform::watchNextMove(TransformWatcher* watcher) {
    nextMoveWatcher_ = watcher;
    // A change reaches a transform only while its world matrix is clean: make it so.
    if (nextMoveWatcher_) localToWorld();
}

glm::mat4 Transform::localToWorld() const {
    if (worldDirty_) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
        // The recursion cleans the ancestors before this transform is marked clean, which is the
        // order touched() relies on.
        world_ = parent_ ? parent_->localToWorld() * m : m;
        worldDirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and ignores rotations, so it is only approximate under a turned parent
// with uneven scale.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    touched();
}

void Transform::setRotation(const glm::quat& world) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
    touched();
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * kForward; }
glm::vec3 Transform::right() const { return rotation() * kRight; }
glm::vec3 Transform::up() const { return rotation() * kUp; }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::rotate(const glm::vec3& degrees) {
    localRotation_ = glm::normalize(localRotation_ * quatFromEuler(degrees));
    touched();
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction; the rotation then stays as
    // it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 upHint = worldUp;
    // Within about 0.8 degrees of the up hint the sideways axis would nearly vanish, so another
    // hint is used.
    if (std::abs(glm::dot(f, glm::normalize(upHint))) > 0.9999f) upHint = kForward;
    // quatLookAtLH looks along +z, which is our forward.
    setRotation(glm::quatLookAtLH(f, upHint));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change; afterwards it would come out through
    // the new parent.
    const glm::vec3 p = position();
    const glm::quat r = rotation();
    const glm::vec3 s = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The cached matrix was built through the old parent, and the new one may itself be dirty.
    touched();
    if (worldPositionStays) {
        setPosition(p);
        setRotation(r);
        // World scale 2 under a parent of scale 4 becomes local 0.5; an axis where the parent's
        // scale is 0 takes the world value undivided.
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                ps.z != 0 ? s.z / ps.z : s.z);
        touched();
    }
    owner_.onParentChanged();
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace bh
