#pragma once
// Position, rotation and scale of an object relative to its parent, with world getters and
// setters. Rotations follow the conventions of Euler.h.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bh {

class GameObject;
class TransformWatcher;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local (relative to the parent).
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        touched();
    }
    void setLocalRotation(const glm::quat& r) {
        localRotation_ = glm::normalize(r);
        touched();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        touched();
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    // Kept until this or a parent changes, so an object that stays put costs nothing per frame.
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Turns by Euler degrees about the object's own axes.
    void rotate(const glm::vec3& degrees);
    // Turns so that forward points at the target, keeping +y up where possible.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

    // Hierarchy. With worldPositionStays the object keeps its world pose under the new parent.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view childName) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

    // Rises whenever the world pose may have changed since it was last read, so a system can
    // tell that an object stayed put without recomputing its pose. Reading it brings the cached
    // world matrix up to date (from then on every change counts).
    std::uint64_t worldChanges() const {
        if (worldDirty_) localToWorld();
        return changes_;
    }
    // Hears every change of the world pose made after the pose was last read (the physics world
    // keeps its static colliders up to date this way); null: none. One per object.
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }
    // `watcher` hears the next change of the world pose, once, and is then forgotten; null stops
    // the watch (the renderer's static scenery leaves its grid this way). One such watch at a
    // time, beside the watcher above.
    void watchNextMove(TransformWatcher* watcher);
    TransformWatcher* nextMoveWatcher() const { return nextMoveWatcher_; }

private:
    friend class Scene;
    // A clean transform has only clean parents, so a change stops at the first dirty child.
    void touched() {
        if (!worldDirty_) dirtySubtree();
    }
    void dirtySubtree();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint64_t changes_ = 0;
    TransformWatcher* watcher_ = nullptr;
    TransformWatcher* nextMoveWatcher_ = nullptr;
};

}  // namespace bh
