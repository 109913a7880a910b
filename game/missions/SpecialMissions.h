#pragma once
// An area that shows a mission panel once per visit: the first collider in opens it, any
// collider leaving closes it and makes it ready for the next visit.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

class SpecialMissions : public Component {
public:
    static void describe(ComponentType<SpecialMissions>& t);

    GameObject* MissionPanel = nullptr;
    bool isShow = true;

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
};

}  // namespace bh
