#pragma once
// One of the four sensors of the target bay: while the trailer stays in its volume it holds its
// sensor of the level controller set, and clears it when the trailer leaves. The truck does not
// count.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameManager;

class parkingTrigger : public Component {
public:
    static void describe(ComponentType<parkingTrigger>& t);

    static constexpr const char* kTrailerTag = "Trailer";

    int tNum = 0;  // 1 to 4; any other number makes the sensor inert
    GameManager* tManager = nullptr;

    void onTriggerStay(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
};

}  // namespace bh
