#pragma once
// One wheel's forces in one physics step, as the assist modules see and adjust them (newtons).

namespace bh {

struct WheelForces {
    float load = 0.0f;    // normal force on the tyre
    float grip = 0.0f;    // the most the tyre can pass on: friction × load
    float brake = 0.0f;   // requested brake force
    float drive = 0.0f;   // requested drive force (negative drives backwards)
    float rollingSpeed = 0.0f;  // m/s of the contact along the wheel's heading
};

}  // namespace bh
