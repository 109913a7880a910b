#pragma once
// A menu camera that stays where it is and keeps looking at the object on show, at a point
// offset in the object's own heading.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class MenuCamera : public Component {
public:
    static void describe(ComponentType<MenuCamera>& t);

    GameObject* target = nullptr;
    glm::vec3 offset{0.0f};
    // Declared for the scene; none of them moves the camera.
    float rotationDamping = 3.0f;
    float distance = 10.0f;
    float height = 5.0f;

    // After the frame's movers, so the turntable's turn of this frame is seen.
    void onLateUpdate() override;
};

}  // namespace bh
