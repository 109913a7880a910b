#pragma once
// A turning bar or wheel: about its own z axis at `speed` degrees per s.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class RotateBar : public Component {
public:
    static void describe(ComponentType<RotateBar>& t);

    float speed = 3.0f;  // degrees/s

    void onUpdate() override;
};

}  // namespace bh
