#pragma once
// Something a scene can make new objects from at run time (a truck, a traffic car). The content
// loader provides the real ones; tests may write their own.

#include <string>

namespace bh {

class GameObject;
class Scene;

class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    virtual const std::string& name() const = 0;
    // Builds the object tree under `parent` (or at the root) with the scene's lifecycle held
    // back; Scene::instantiate wakes it afterwards.
    virtual GameObject& build(Scene& scene, GameObject* parent) const = 0;
};

}  // namespace bh
