#pragma once
// The oversize-load kit of a truck: on a level marked oversized it shows the banner (moved up
// for trucks with a grill fitted) and waves the two flags faster as the truck goes faster.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class AnimatedMeshPlayer;
class LevelJobInfo;
class VehicleController;

class OversizedLoad : public Component {
public:
    static void describe(ComponentType<OversizedLoad>& t);

    static constexpr float kStandstillFlagSpeed = 15.0f;  // frames per second at rest
    static constexpr float kFlagSpeedPerMetre = 3.0f;     // more per whole m/s
    static constexpr const char* kManagerName = "GameManager";

    VehicleController* truck = nullptr;
    AnimatedMeshPlayer* flag = nullptr;
    AnimatedMeshPlayer* flag2 = nullptr;
    GameObject* OversizeBanner = nullptr;
    bool isFlag = false;
    LevelJobInfo* manager = nullptr;  // found by name when the truck starts

    // Flag playback speed at `metresPerSecond`: whole metres per second × 3 + 15.
    static float flagSpeed(float metresPerSecond);

    void onStart() override;
    void onUpdate() override;
};

}  // namespace bh
