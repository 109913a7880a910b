#pragma once
// The showroom camera of the garage: a free orbit while dragging is allowed, otherwise a glide
// into one of five fixed views, picked by number by the customization pages.
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class CameraMove : public Component {
public:
    static void describe(ComponentType<CameraMove>& t);

    static constexpr int kViewCount = 5;

    GameObject* target = nullptr;
    float distance = 8.0f;
    int cameraSpeed = 5;
    float xSpeed = 175.0f;
    float ySpeed = 75.0f;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    float x = 0.0f;
    float y = 0.0f;
    bool canDrag = false;
    int curCustomizeMode = 0;

    void CameraDrag(bool can) { canDrag = can; }
    void CameraCustomize(int num) { curCustomizeMode = num; }
    void CameraDistance(int dis) { distance = static_cast<float>(dis); }

    void onLateUpdate() override;

private:
    void freeOrbit(float dt);
    void fixedView(float dt);
};

}  // namespace bh
