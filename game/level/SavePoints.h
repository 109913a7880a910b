#pragma once
// A save point on the route: the first time the player's truck drives through its trigger
// volume, it saves a checkpoint at the save point's own pose. It never fires again this run.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class checkPointManager;

class SavePoints : public Component {
public:
    static void describe(ComponentType<SavePoints>& t);

    static constexpr const char* kPlayerTag = "Player";

    checkPointManager* checkPoint = nullptr;
    bool isTriggered = false;

    void onTriggerEnter(const Contact& contact) override;
};

}  // namespace bh
