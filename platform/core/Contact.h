#pragma once
// What a trigger or collision hook is told about the other side of a contact.

#include <string>

#include <glm/glm.hpp>

namespace bh {

class GameObject;

struct Contact {
    GameObject* other = nullptr;    // the object of the other collider
    std::string otherTag;           // that collider's tag
    glm::vec3 impulse{0.0f};        // collisions only: the total impulse of the first contact
    glm::vec3 point{0.0f};          // collisions only: a world point of the contact
};

}  // namespace bh
