/*
 * Keeps each object's cached active state in step with its own flag and its parents', and turns
 * changes into component hooks. Activation and reparenting both refresh the cached flags down the
 * subtree, then walk it again to wake components or signal onDisable.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace bh {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), transform_(*this), name_(std::move(name)), life_(std::make_shared<const int>(0)) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
    std::string p;
    // Built from the leaf up: "/PauseMenu" first, then "/HUD/PauseMenu".
    for (const Transform* t = &transform_; t; t = t->parent()) p = "/" + t->gameObject().name_ + p;
    return p;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.slot_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(std::move(component));
    // Told last, when the component already has its owner and slot.
    scene_.componentAttached(c);
    return c;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The whole subtree is up to date before the first hook runs and looks at it.
    refreshActiveInHierarchy();
    propagateActivation(activeInHierarchy_);
}

void GameObject::onParentChanged() {
    refreshActiveInHierarchy();
    propagateActivation(activeInHierarchy_);
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so a parent must be updated before its children.
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // then no child's changes either
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject().refreshActiveInHierarchy();
}

void GameObject::propagateActivation(bool nowActive) {
    if (scene_.lifecycleHeld() || destroyed_) {
        // No hook runs, yet the state counts as told: a later call with the same state skips these
        // components.
        lastActiveInHierarchy_ = nowActive;
        return;
    }
    if (nowActive != lastActiveInHierarchy_) {
        lastActiveInHierarchy_ = nowActive;
        // Index loops: a hook may add components or children while we walk.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroyed_) continue;
            if (nowActive) {
                scene_.wake(c);
            } else {
                c.stopAllRoutines();
                if (c.enableSignalled_) {
                    // Cleared before the call, so a hook that leads back here cannot get a second
                    // onDisable.
                    c.enableSignalled_ = false;
                    c.onDisable();
                }
            }
        }
    }
    const auto children = transform_.children();
    for (Transform* child : children) {
        GameObject& o = child->gameObject();
        // A child switched off itself gets false even under an active parent, so it stays asleep.
        o.propagateActivation(nowActive && o.activeSelf_);
    }
}

}  // namespace bh
