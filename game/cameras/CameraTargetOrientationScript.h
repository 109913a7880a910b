#pragma once
// The turntable camera: one finger swings it about its target horizontally, two fingers
// change its field of view.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class CameraTargetOrientationScript : public Component {
public:
    static void describe(ComponentType<CameraTargetOrientationScript>& t);

    static constexpr float kMinFieldOfView = 0.1f;
    static constexpr float kMaxFieldOfView = 179.9f;

    bool enableRotation = true;
    GameObject* target = nullptr;
    float _smoothness = 0.5f;
    glm::vec3 _cameraOffset{0.0f};
    float rotationSpeedTouch = 5.0f;
    float zoomSpeedTouch = 0.5f;

    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace bh
