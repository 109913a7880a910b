#pragma once
// A free-moving test body: "Vertical" drives it along its own forward axis, "Horizontal" turns
// it about its up axis.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class Player : public Component {
public:
    static void describe(ComponentType<Player>& t);

    float moveSpeed = 20.0f;      // metres per second at full axis
    float rotationSpeed = 30.0f;  // degrees per second at full axis

    void onUpdate() override;
};

}  // namespace bh
