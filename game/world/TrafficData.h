#pragma once
// Marks the traffic's data holder in a scene; it holds nothing and does nothing.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class TrafficData : public Component {
public:
    static void describe(ComponentType<TrafficData>&) {}
};

}  // namespace bh
