#pragma once
// Where a truck's head-light beam starts: on an object under the head lamps' lenses, it moves
// itself to the front of its parent's lens mesh (whatever cab the truck has) and aims ahead,
// tilted down by `pitch`, so the spot light beside it lights the road in front of the bumper.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class HeadLampBeam : public Component {
public:
    static void describe(ComponentType<HeadLampBeam>& t);

    float pitch = 4.0f;  // degrees below level

    void onCreate() override;
    void onStart() override;

private:
    void place();
};

}  // namespace bh
