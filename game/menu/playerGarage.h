#pragma once
// A garage area of a scene that shows only the owned trailers recorded in its first
// `maxCapacity` purchase slots; every other trailer model is hidden when it starts.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class playerGarage : public Component {
public:
    static void describe(ComponentType<playerGarage>& t);

    int maxCapacity = 0;
    std::vector<GameObject*> trailers;  // by trailer index

    void onStart() override;
};

}  // namespace bh
