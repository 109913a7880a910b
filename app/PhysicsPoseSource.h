#pragma once
// The scene's rigid bodies as the renderer's stepped objects: each is drawn between the poses
// its last two physics steps left it in. So are the vehicles' visual wheels, whose spin, steer
// and suspension travel the physics step sets.

#include "platform/render/SteppedPoseSource.h"

namespace bh::app {

class PhysicsPoseSource final : public SteppedPoseSource {
public:
    void steppedPoses(Scene& scene, std::vector<SteppedPose>& out) override;
};

}  // namespace bh::app
