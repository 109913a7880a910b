#pragma once
// Something a scene can make new objects from at run time (a truck, a traffic car). The content
// loader provides the real ones; tests may write their own.

#include <string>
#include <vector>

namespace bh {

class GameObject;
class Scene;

class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    virtual const std::string& name() const = 0;
    // Builds the object tree under `parent` (or at the root) with the scene's lifecycle held
    // back; Scene::instantiate wakes it afterwards. What could not be built as the template says
    // is logged, the rest is built anyway, and each such problem is added to `problems` when given.
    virtual GameObject& build(Scene& scene, GameObject* parent, std::vector<std::string>* problems) const = 0;
};

}  // namespace bh
