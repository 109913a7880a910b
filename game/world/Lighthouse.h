#pragma once
// The lighthouse's lamp: turns about its own up axis at 40 degrees per s of game time, after the
// frame's other work, so it stops while the level is paused.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class Lighthouse : public Component {
public:
    static void describe(ComponentType<Lighthouse>& t);

    Transform* tr = nullptr;  // its own object, taken at creation
    float speed = 40.0f;      // degrees/s

    void onCreate() override;
    void onLateUpdate() override;
};

}  // namespace bh
