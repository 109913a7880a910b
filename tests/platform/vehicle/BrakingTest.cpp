// What the brakes do on a moving or standing rig: the handbrake's own force stops a rolling one,
// and a wheel the brake has locked still grips sideways.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "tests/platform/vehicle/RigFixture.h"

namespace bh::test {
namespace {

using Braking = RigFixture;

constexpr float kThirtyKmh = 30.0f / 3.6f;

bool rearLocked(const VehicleController& t) {
    bool locked = false;
    for (const VehicleAxle* a : t.axles())
        if (!a->steered)
            for (const RayWheel& w : a->wheels()) locked = locked || w.locked();
    return locked;
}

// Drives `t` up to 30 km/h, then lets it roll in neutral.
void rollAtThirty(RigFixture& f, VehicleController& t) {
    t.startEngine();
    t.shiftTo(1);
    t.input().throttle = 1.0f;
    f.step(60.0f, [&] { return t.forwardSpeed() < kThirtyKmh; });
    t.input().throttle = 0.0f;
    t.shiftTo(0);
}

struct HandbrakeCase {
    const char* what;
    bool trailer;
    float handbrake;
    float maxStop;  // m from 30 km/h; 0: must not stop
};

TEST_F(Braking, TheHandbrakeStopsARollingRigWithinWhatItsForceGivesAndWithoutItTheRigRollsOn) {
    // Truck 0's handbrake holds 27.8 kN per rear wheel. Alone, that locks its lightly loaded rear
    // wheels, which then slide at 0.8 of their grip: it stops in about 10 m from 30 km/h, and in
    // none without the handbrake's force. With 13.5 t behind, the rear wheels roll and the
    // trailer's brakes follow the handbrake: about 6.5 m, where the trailer's alone take twice that.
    const HandbrakeCase cases[] = {
        {"bobtail, handbrake", false, 1.0f, 12.0f},
        {"with a trailer, handbrake", true, 1.0f, 9.5f},
        {"with a trailer, none", true, 0.0f, 0.0f},
    };
    float lane = 0.0f;
    for (const HandbrakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        lane += 40.0f;
        VehicleController& t = c.trailer ? rig(0, 13500.0f, track.start + glm::vec3(lane, 0, 0))
                                         : truck(0, track.start + glm::vec3(lane, 0, 0));
        rollAtThirty(*this, t);
        ASSERT_GT(t.forwardSpeed(), kThirtyKmh - 0.5f);
        t.input().handbrake = c.handbrake;
        const glm::vec3 from = t.transform().position();
        bool locked = false;
        const float stoppedAfter = step(10.0f, [&] {
            locked = locked || rearLocked(t);
            return t.speed() > 0.01f;
        });
        EXPECT_EQ(locked, c.handbrake > 0.0f && !c.trailer);
        const float travelled = glm::distance(from, t.transform().position());
        std::printf("%s: %.1f m in %.1f s, %.1f m/s left\n", c.what, travelled, stoppedAfter, t.speed());
        if (c.maxStop > 0.0f) {
            EXPECT_LT(t.speed(), 0.01f);
            EXPECT_LT(travelled, c.maxStop);
            // No shorter than the tyres allow: 0.9 of the weight on the braked wheels.
            EXPECT_GT(travelled, kThirtyKmh * kThirtyKmh / (2.0f * 0.9f * 9.81f));
        } else {
            EXPECT_GT(t.speed(), 0.9f * kThirtyKmh);  // only rolling resistance and drag
        }
        if (c.trailer) scene.destroy(trailerOf(t)->gameObject());
        scene.destroy(t.gameObject());
        step(0.02f);
    }
}

// Truck 0 alone across the 8° slope, its brake pulled full: the rear brakes out-brake the lightly
// loaded rear tyres, which lock. A locked tyre slides along its heading but keeps some grip
// across it; were it none, the rear would swing down the slope round the front wheels.
struct CrossSlopeCase {
    const char* what;
    float speed;           // m/s along the slope's contour when the brake goes on
    float maxSlide;        // m the rear axle may move down the slope
    float maxYawDegrees;   // the truck may turn by
};

TEST_F(Braking, AWheelLockedByTheBrakeStillHoldsTheRigAcrossASlope) {
    const CrossSlopeCase cases[] = {
        {"standing, braked", 0.0f, 0.02f, 0.2f},
        {"braking from 30 km/h", kThirtyKmh, 0.6f, 3.0f},
    };
    const glm::vec3 downhill = -track.slopeUphill();
    float across = -20.0f;
    for (const CrossSlopeCase& c : cases) {
        SCOPED_TRACE(c.what);
        across += 20.0f;
        // Facing along the contour (+x), its up the slope's normal.
        VehicleController& t = truck(0, track.slopePoint(120.0f) + glm::vec3(across - 20.0f, 0, 0));
        t.transform().setRotation(quatFromEuler({360.0f - TestTrack::kSlopeDegrees, 0, 0}) * quatFromEuler({0, 90.0f, 0}));
        t.startEngine();
        t.input().brake = 1.0f;
        step(2.0f);
        if (c.speed > 0.0f) {
            // Let go and drive along the contour, steering against the slope's pull.
            t.input().brake = 0.0f;
            t.shiftTo(1);
            t.input().throttle = 1.0f;
            step(30.0f, [&] {
                const float off = glm::dot(t.transform().forward(), downhill);
                t.input().steer = std::clamp(-off * 8.0f, -1.0f, 1.0f);
                return t.forwardSpeed() < c.speed;
            });
            t.input() = VehicleInput{};
            t.shiftTo(0);
            t.input().brake = 1.0f;
        }
        const glm::vec3 rearFrom = t.axles().back()->transform().position();
        const glm::vec3 headingFrom = t.transform().forward();
        bool locked = false;
        step(c.speed > 0.0f ? 8.0f : 10.0f, [&] {
            locked = locked || rearLocked(t);
            return true;
        });
        const float slide = glm::dot(t.axles().back()->transform().position() - rearFrom, downhill);
        const float yaw = glm::degrees(std::acos(std::clamp(glm::dot(headingFrom, t.transform().forward()), -1.0f, 1.0f)));
        std::printf("%s: rear slid %.3f m down the slope, turned %.2f degrees, speed %.2f\n", c.what, slide, yaw, t.speed());
        EXPECT_TRUE(locked);
        EXPECT_LT(t.speed(), 0.05f);
        EXPECT_LT(slide, c.maxSlide);
        EXPECT_LT(yaw, c.maxYawDegrees);
        scene.destroy(t.gameObject());
        step(0.02f);
    }
}

}  // namespace
}  // namespace bh::test
