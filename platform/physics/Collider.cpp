#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace bh {

Collider::Collider() = default;

Collider::~Collider() {
    // A scene unloaded with this object still marked for destruction skips onDisable.
    if (world_) world_->removeCollider(*this);
}

void Collider::onEnable() {
    world_ = &PhysicsWorld::of(scene());
    world_->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
    world_ = nullptr;
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (!world_) return;
    // Re-adding takes it out of its body or drops its own object, then builds it afresh.
    PhysicsWorld* w = world_;
    w->removeCollider(*this);
    w->addCollider(*this);
}

}  // namespace bh
