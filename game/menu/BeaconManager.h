#pragma once
// Starts the analytics service from the menu: asks it to check its dependencies (answered on a
// later frame) and logs "Player Home" at once, without waiting for that answer.

#include <string>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class BeaconManager : public Component {
public:
    static void describe(ComponentType<BeaconManager>& t);

    std::string app;  // the service's default application handle; empty until it is ready

    void onStart() override;
};

}  // namespace bh
