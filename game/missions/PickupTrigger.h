#pragma once
// One of the four contact sensors of a loading bay: reports to its bay whether the trailer is
// inside it. A `tNum` outside 1..4 makes the sensor do nothing.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class PickupMission;

class PickupTrigger : public Component {
public:
    static void describe(ComponentType<PickupTrigger>& t);

    static constexpr const char* kTrailerTag = "Trailer";

    int tNum = 0;                       // 1..4: which of the bay's t1..t4 it drives
    PickupMission* tManager = nullptr;  // its bay

    void onTriggerStay(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;

private:
    void report(bool inside);
};

}  // namespace bh
