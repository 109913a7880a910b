#pragma once
// A wind turbine's rotor: turns about the world's -z axis at `rotationSpeed` degrees per s, so
// a turbine is set up facing along z.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class windTurbine : public Component {
public:
    static void describe(ComponentType<windTurbine>& t);

    float rotationSpeed = 0.0f;  // degrees/s

    void onUpdate() override;
};

}  // namespace bh
