#pragma once
// Car following by the Intelligent Driver Model: each car accelerates toward its desired speed
// and brakes to keep a safe, speed-dependent gap to whatever is ahead of it.

namespace bh {

struct Idm {
    float timeHeadway = 1.5f;      // s: the gap in time a car keeps at steady speed
    float minimumGap = 2.5f;       // m: bumper to bumper, standing in a queue
    float maxAcceleration = 1.2f;  // m/s²
    float comfortableDecel = 2.0f; // m/s²: what a car brakes with when nothing forces it harder
    float exponent = 4.0f;         // how sharply the pull toward the desired speed fades
    float maxDecel = 9.0f;         // m/s²: the hardest a car can brake (dry road)

    // m/s²: speed v and desired speed v0 (m/s); gap to the leader (m, bumper to bumper) and the
    // closing speed v − leader's speed (m/s). A gap of infinity means a free road.
    float acceleration(float v, float v0, float gap, float closing) const;
    float freeAcceleration(float v, float v0) const;
    // The gap (m) a car settles at behind a leader driving steadily at v.
    float equilibriumGap(float v, float v0) const;
};

}  // namespace bh
