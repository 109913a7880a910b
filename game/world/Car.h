#pragma once
// Marks a traffic car; it holds nothing and does nothing.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class Car : public Component {
public:
    static void describe(ComponentType<Car>&) {}
};

}  // namespace bh
