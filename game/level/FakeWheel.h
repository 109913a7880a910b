#pragma once
// A wheel that is only seen: it keeps its own place on the ground plan and follows a real
// wheel's height, spin and steer every frame.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class FakeWheel : public Component {
public:
    static void describe(ComponentType<FakeWheel>& t);

    GameObject* referenceWheel = nullptr;  // the real wheel
    GameObject* fakeWheel = nullptr;       // this wheel's own object, set at creation
    glm::vec3 newPosition{0.0f};           // where it was put last frame

    void onCreate() override;
    void onLateUpdate() override;
};

}  // namespace bh
