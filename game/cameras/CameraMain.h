#pragma once
// A drag-orbit camera in world axes with pinch and wheel zoom, for the menu; it works only while
// the scene lets it (`canDrag`).
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class CameraMain : public Component {
public:
    static void describe(ComponentType<CameraMain>& t);

    GameObject* target = nullptr;
    float distance = 1.5f;
    int cameraSpeed = 5;
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    float pinchSpeed = 0.0f;
    float lastDist = 0.0f;
    float curDist = 0.0f;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    float x = 0.0f;
    float y = 0.0f;
    bool canDrag = false;

    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace bh
