#pragma once
// The chase camera: orbits the truck in the truck's own frame, turned by a one-finger drag and
// zoomed by a pinch, and pulled in toward the truck when something stands in between.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Camera;
class GameObject;

class CameraCol : public Component {
public:
    static void describe(ComponentType<CameraCol>& t);

    static constexpr float kLookSmoothing = 0.2f;  // seconds

    float distance = 10.0f;
    float minVerticalAngle = -20.0f;
    float maxVerticalAngle = 80.0f;
    float minDistance = 5.0f;
    float maxDistance = 50.0f;
    float distanceDamping = 4.0f;
    Camera* m_camera = nullptr;
    float m_orbitX = 0.0f;
    float m_orbitY = 0.0f;
    float m_orbitDistance = 0.0f;
    GameObject* target = nullptr;
    glm::vec3 targetOffset{0.0f};
    bool cameraCollisions = true;
    int collisionMask = ~(1 << 2);  // layer bits; layer 2 is never hit by casts anyway
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    float pinchSpeed = 0.2f;
    glm::vec3 _newLookDir{0.0f};
    glm::vec3 _lookDir{0.0f};
    glm::vec3 _lookDirVel{0.0f};

    void onStart() override;
    void onLateUpdate() override;

private:
    void readTouches(float dt);
    void place();
};

}  // namespace bh
