#pragma once
// What a ray cast or a sphere cast found.

#include <glm/glm.hpp>

namespace bh {

class Collider;
class GameObject;
class RigidBody;

struct RaycastHit {
    glm::vec3 point{0.0f};     // world contact point
    glm::vec3 normal{0.0f};    // world surface normal at the point
    glm::vec3 centre{0.0f};    // sphere casts: the sphere's centre when it touched; rays: the point
    float distance = 0.0f;     // metres from the origin along the direction
    float fraction = 0.0f;     // share of the cast length
    Collider* collider = nullptr;
    RigidBody* body = nullptr;  // null for static geometry
    GameObject* object = nullptr;
};

}  // namespace bh
