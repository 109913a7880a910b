#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a Transform and the components it
// owns. An object is active in the hierarchy when it and all its parents are active.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace bh {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }
    // Rises with every object made in the scene: scene order.
    std::uint64_t serial() const { return serial_; }

    // Path from the scene root, "/HUD/PauseMenu".
    std::string path() const;

    // The reference is taken before the pointer is moved into attach; it stays valid as the list
    // grows, because the component itself lives on the heap.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    // Returns the first match in the order of attachment, or null. The dynamic_cast also matches a
    // base class of the component, and destroyed components are skipped.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // Searches depth first, starting with this object. Inactive objects are searched too.
    template <class T>
    T* getComponentInChildren() const;
    template <class T>
    std::vector<T*> getComponentsInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::weak_ptr<const void> lifetime() const { return life_; }

private:
    friend class Scene;
    friend class Transform;
    Component& attach(std::unique_ptr<Component> component);
    void onParentChanged();
    // Brings activeInHierarchy_ of this subtree up to date after activeSelf_ or the parent changed.
    void refreshActiveInHierarchy();
    // Runs onCreate/onEnable or onDisable on this subtree after its hierarchy state changed.
    void propagateActivation(bool nowActive);

    Scene& scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Kept up to date on every setActive and reparenting, so a frame never walks parent chains.
    bool activeInHierarchy_ = true;
    bool lastActiveInHierarchy_ = true;
    bool destroyed_ = false;
    std::uint64_t serial_ = 0;  // creation order within the scene
    std::vector<std::unique_ptr<Component>> components_;
    // Declared last and so destroyed first: handles from lifetime() no longer hold by the time the
    // component destructors run.
    std::shared_ptr<const int> life_;
};

// Shows or hides an object an optional reference may leave out: a null object is skipped.
inline void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

template <class T>
T* GameObject::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (auto* t = c->gameObject().getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (Transform* child : transform_.children()) {
        auto sub = child->gameObject().getComponentsInChildren<T>();
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

}  // namespace bh
