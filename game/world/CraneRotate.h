#pragma once
// A harbour crane's jib slewing about its own y axis at `speed` degrees per s of game time.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class CraneRotate : public Component {
public:
    static void describe(ComponentType<CraneRotate>& t);

    float speed = 0.0f;  // degrees/s

    void onUpdate() override;
};

}  // namespace bh
