#pragma once
// A small rotor (a wind vane, a vent) spinning about its own x axis at 100 degrees per s.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class WindRotate : public Component {
public:
    static void describe(ComponentType<WindRotate>& t);

    static constexpr float kSpeed = 100.0f;  // degrees/s

    void onUpdate() override;
};

}  // namespace bh
