#pragma once
// A sky dome turning about its own z axis at `speed` degrees per s of game time.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class SkyRotate : public Component {
public:
    static void describe(ComponentType<SkyRotate>& t);

    float speed = 0.0f;  // degrees/s

    void onUpdate() override;
};

}  // namespace bh
