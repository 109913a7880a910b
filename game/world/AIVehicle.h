#pragma once
// A hook on pooled traffic objects: a traffic trailer shows one random cargo and takes its place
// behind the towing vehicle each time the traffic brings it into play, and is emptied and brought
// to rest when it leaves play.

#include <vector>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class RigidBody;

class AIVehicle : public Component {
public:
    static void describe(ComponentType<AIVehicle>& t);

    // Its fixed place behind the towing vehicle, in the towing vehicle's space (m).
    static constexpr float kTrailerY = 1.9f, kTrailerZ = -3.82f;

    bool isTrailer = false;
    bool isVehicle = false;  // set in the scene; nothing depends on it
    RigidBody* rb = nullptr;
    std::vector<GameObject*> cargo;  // at most one shows at a time; the first never does

    void onEnable() override;
    void onDisable() override;
};

}  // namespace bh
