// The driving figures of the trucks on the test track, as physical facts: what power, mass and
// tyre friction allow, and what a heavy rig must do.
#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>

#include "tests/platform/vehicle/RigFixture.h"

namespace bh::test {
namespace {

using Feel = RigFixture;

constexpr float kTrailerKg = 13500.0f;
constexpr float kFiftyKmh = 50.0f / 3.6f;

// Results of one run by measure(). A rig that never reaches the speed gets 60 seconds, the length
// of the run, which the callers' upper limit then rejects.
struct Figures {
    float zeroToFifty = 0.0f;  // s
    float stopping = 0.0f;     // m from 50 km/h with full brake
};

// Expects a rig at rest with its engine running and a forward gear selected, as rig() leaves it.
// The brake stays fully on afterwards, so the rig is not ready for another run.
Figures measure(RigFixture& f, VehicleController& t) {
    Figures out;
    t.input().throttle = 1.0f;
    out.zeroToFifty = f.step(60.0f, [&] { return t.speed() < kFiftyKmh; });
    t.input().throttle = 0.0f;
    t.input().brake = 1.0f;
    // Taken at the moment the brake goes on; the stopping distance is the straight line from here
    // to where the truck stands.
    const glm::vec3 from = t.transform().position();
    f.step(20.0f, [&] { return t.speed() > 0.01f; });
    out.stopping = glm::distance(from, t.transform().position());
    return out;
}

TEST_F(Feel, EveryTruckAcceleratesAndBrakesWithinWhatPhysicsAllows) {
    for (int i = 0; i < truckCount(); ++i) {
        const TruckFigures& model = truckFigures(i);
        SCOPED_TRACE(model.name);
        VehicleController& t = rig(i, kTrailerKg, track.start + glm::vec3(40.0f * static_cast<float>(i), 0, 0));
        const Figures f = measure(*this, t);
        // The engine has to move truck and trailer together. As an example of the energy bound,
        // 20000 kg at 13.89 m/s holds about 1.93 MJ, which 400 HP (298 kW) needs at least 6.5
        // seconds to supply.
        const float mass = model.massKg + kTrailerKg;
        // No rig reaches 50 km/h faster than its engine's power can give it the energy, nor stops
        // shorter than its tyres' friction (0.9) allows.
        const float energyBound = 0.5f * mass * kFiftyKmh * kFiftyKmh / (model.powerHp * 745.7f);
        // From v²/(2μg): 13.89 squared is 192.9, divided by 17.66 gives about 10.9 m. Mass cancels
        // out, so the bound is the same for every truck.
        const float frictionBound = kFiftyKmh * kFiftyKmh / (2.0f * 0.9f * 9.81f);
        std::printf("truck %d %-10s %3.0f HP %4.0f Nm %5.0f kg: 0-50 km/h %5.1f s (bound %4.1f), 50-0 %5.1f m\n", i,
                    model.name.c_str(), model.powerHp, model.torqueNm, model.massKg, f.zeroToFifty, energyBound, f.stopping);
        EXPECT_GT(f.zeroToFifty, energyBound);
        EXPECT_LT(f.zeroToFifty, 25.0f);
        EXPECT_GT(f.stopping, frictionBound);
        EXPECT_LT(f.stopping, 45.0f);
        if (i == 0) {
            EXPECT_GT(f.zeroToFifty, 12.0f);
        }
        EXPECT_LT(hitchOf(t).joint()->anchorError(), 0.05f);
        // The trailer is found through the truck's hitch, so it has to be destroyed while the
        // truck still exists.
        scene.destroy(trailerOf(t)->gameObject());
        scene.destroy(t.gameObject());
        step(0.02f);
    }
}

// A rig placed with its truck's rear axle 100 m up the slope, `across` metres off its middle,
// facing up or down it.
VehicleController& rigOnSlope(RigFixture& f, float across, bool facingUphill) {
    VehicleController& t = f.truck(0, f.track.slopePoint(100.0f) + glm::vec3(across, 0, 0));
    // A positive pitch tips the nose down, so nose up is written as 360 minus the slope angle. The
    // downhill case turns the truck round by 180 degrees and pitches it down by the same angle,
    // which keeps its wheels flush with the slope.
    t.transform().setEulerAngles(facingUphill ? glm::vec3(360.0f - TestTrack::kSlopeDegrees, 0, 0)
                                              : glm::vec3(TestTrack::kSlopeDegrees, 180.0f, 0));
    RigBuilder::buildCoupledTrailer(f.scene, t.gameObject(), 1, kTrailerKg);
    t.startEngine();
    return t;
}

struct RestCase {
    const char* what;
    bool onSlope;
    bool facingUphill;
    float handbrake;
};

TEST_F(Feel, ARigAtRestStaysPutOnTheFlatAndWithTheHandbrakeOnTheSlope) {
    const RestCase cases[] = {
        {"flat, idling in neutral, no brakes", false, false, 0.0f},
        {"8 degrees, nose up, handbrake", true, true, 1.0f},
        {"8 degrees, nose down, handbrake", true, false, 1.0f},
    };
    int n = 0;
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Successive cases get 0, 20 and 40. The flat case does not use its value, so after
        // subtracting 20 the two slope cases stand at 0 and 20 m across.
        const float spread = 20.0f * static_cast<float>(n++);
        VehicleController& t = c.onSlope ? rigOnSlope(*this, spread - 20.0f, c.facingUphill)
                                         : rig(0, kTrailerKg, track.start + glm::vec3(-200.0f, 0, 0));
        t.input().handbrake = c.handbrake;
        // rig() leaves the truck in first gear; neutral makes sure that only the brakes, or the
        // flat ground, keep it in place.
        t.shiftTo(0);
        step(3.0f);  // settle on the springs
        const glm::vec3 truckAt = t.transform().position();
        const glm::vec3 trailerAt = trailerOf(t)->transform().position();
        step(30.0f);
        EXPECT_LT(glm::distance(truckAt, t.transform().position()), 0.01f);
        EXPECT_LT(glm::distance(trailerAt, trailerOf(t)->transform().position()), 0.01f);
        EXPECT_TRUE(t.engineRunning());
        scene.destroy(trailerOf(t)->gameObject());
        scene.destroy(t.gameObject());
        step(0.02f);
    }
}

// A braked rig put somewhere else (the tow service does this) holds where it now stands: the
// wheels' hold must not pull it back to where it stopped.
TEST_F(Feel, ABrakedRigMovedElsewhereStaysWhereItWasPut) {
    VehicleController& t = rig(0, kTrailerKg, track.start + glm::vec3(-120.0f, 0, 0));
    GameObject& trailer = trailerOf(t)->gameObject();
    t.input().handbrake = 1.0f;
    t.shiftTo(0);
    step(3.0f);
    // Truck and trailer move by the same vector, so the two halves of the coupling stay aligned
    // and the joint has no gap to pull shut.
    const glm::vec3 move(0.0f, 0.0f, 200.0f);
    const glm::vec3 truckTo = t.transform().position() + move;
    const glm::vec3 trailerTo = trailer.transform().position() + move;
    t.transform().setPosition(truckTo);
    trailer.transform().setPosition(trailerTo);
    step(10.0f);
    EXPECT_LT(glm::distance(truckTo, t.transform().position()), 0.05f);
    EXPECT_LT(glm::distance(trailerTo, trailer.transform().position()), 0.05f);
    EXPECT_GT(trailer.transform().up().y, 0.99f);  // still on its wheels
}

// Keeps the speed along the truck's axis near `target` (m/s, negative backwards).
void holdSpeed(VehicleController& t, float target) {
    // Compares magnitudes only, so the direction comes from the gear the caller has selected. The
    // throttle grows by 0.6 for each m/s missing and is full from about 1.7 m/s. Up to 0.5 m/s too
    // fast the rig just rolls; beyond that it brakes at half strength. Both inputs are overwritten
    // on each call.
    const float error = std::abs(target) - std::abs(t.forwardSpeed());
    t.input().throttle = std::clamp(error * 0.6f, 0.0f, 1.0f);
    t.input().brake = error < -0.5f ? 0.5f : 0.0f;
}

float yawOf(const GameObject& o) {
    // Gives 0 degrees along +Z and 90 along +X, and jumps between 180 and -180, so callers that
    // add up turns must unwrap the difference.
    const glm::vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(Feel, FullLockAtWalkingPaceTurnsTheCircleTheWheelbaseAllows) {
    VehicleController& t = rig(0);
    t.input().steer = 1.0f;
    float turned = 0.0f;
    float lastYaw = yawOf(t.gameObject());
    glm::vec3 sum{0.0f};
    std::vector<glm::vec3> rear;
    std::vector<glm::vec3> outerFront;
    step(120.0f, [&] {
        holdSpeed(t, 1.5f);
        const float yaw = yawOf(t.gameObject());
        float d = yaw - lastYaw;
        // Undoes the jump at half a turn: going from 179 to -179 gives -358, which becomes the
        // true step of 2 degrees.
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        turned += d;
        lastYaw = yaw;
        if (turned > 45.0f) {  // once the rig has wound into the turn
            rear.push_back(t.transform().position());
            sum += rear.back();
            const RayWheel& w = t.axles()[0]->wheels()[0];  // the left wheel is outside a right turn
            outerFront.push_back(t.transform().transformPoint(w.mountLocal));
        }
        // Sampling starts past 45 degrees and ends at 405, one full circle. At a steady speed the
        // samples are evenly spread, so their mean is the centre of the turn; a partial circle
        // would pull it to one side.
        return turned < 405.0f;
    });
    ASSERT_GT(turned, 400.0f);
    const glm::vec3 centre = sum / static_cast<float>(rear.size());
    float radius = 0.0f;
    for (const glm::vec3& p : rear) radius += glm::distance(glm::vec2(p.x, p.z), glm::vec2(centre.x, centre.z));
    radius /= static_cast<float>(rear.size());
    // The widest distance between two samples of the outer wheel is the diameter of its circle.
    // The inner loop takes every seventh point to save work, which costs almost nothing in
    // accuracy.
    float kerbToKerb = 0.0f;
    for (const glm::vec3& a : outerFront)
        for (std::size_t k = 0; k < outerFront.size(); k += 7)
            kerbToKerb = std::max(kerbToKerb, glm::distance(glm::vec2(a.x, a.z), glm::vec2(outerFront[k].x, outerFront[k].z)));
    // The turning radius at the rear axle when the wheels roll without slipping: a 3.6 m wheelbase
    // at 40 degrees of lock would give about 4.3 m. The check allows 20 percent either way for
    // slip and the trailer's pull.
    const float kinematic = truckFigures(0).wheelbase / std::tan(glm::radians(t.maxSteerAngle));
    std::printf("rear axle radius %.2f m (wheelbase/tan(lock) %.2f m), outer front wheel circle %.1f m\n", radius, kinematic,
                kerbToKerb);
    EXPECT_NEAR(radius, kinematic, 0.2f * kinematic);
    EXPECT_GT(kerbToKerb, 11.0f);
    EXPECT_LT(kerbToKerb, 20.0f);
}

TEST_F(Feel, ReversingAtWalkingPaceWithASmallSteerGivesASteadyArticulation) {
    VehicleController& t = rig(0);
    t.shiftTo(-1);
    t.input().steer = 0.1f;
    float maxRate = 0.0f;
    float last = hitchOf(t).articulation();
    step(5.0f, [&] {
        holdSpeed(t, -1.4f);
        const float a = hitchOf(t).articulation();
        // The callback runs before each step of 0.02 seconds, so the difference between two calls
        // over that time is the rate in degrees per second.
        maxRate = std::max(maxRate, std::abs(a - last) / 0.02f);
        last = a;
        return true;
    });
    std::printf("articulation after 5 s reversing: %.1f deg, fastest change %.1f deg/s\n", last, maxRate);
    EXPECT_LT(t.forwardSpeed(), -1.0f);
    EXPECT_LT(std::abs(last), 30.0f);
    EXPECT_LT(maxRate, 10.0f);
}

// Needed beside the maxima kept below: std::max(old, NaN) returns the old value, so a rig that had
// blown up could otherwise go unnoticed.
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(Feel, TenMinutesOfWeavingReversingAndJackKnifingKeepTheRigTogether) {
    VehicleController& t = rig(0);
    TrailerVehicle& trailer = *trailerOf(t);
    TrailerHitch& hitch = hitchOf(t);
    float maxError = 0.0f;
    float maxArticulation = 0.0f;
    float elapsed = 0.0f;
    bool sane = true;
    step(600.0f, [&] {
        elapsed += 0.02f;
        // Ten identical cycles of a minute: weave forward until 15 s, brake until 20, reverse into
        // a fold until 36, brake until 40, pull straight until 56, then brake again. The inputs
        // are cleared on each step, so a phase sets only what it needs.
        const float c = std::fmod(elapsed, 60.0f);
        VehicleInput& in = t.input();
        in = VehicleInput{};
        if (c < 15.0f) {
            // Shifts only when not already in a forward gear, so a higher gear chosen meanwhile is
            // left alone.
            if (t.currentGear() <= 0) t.shiftTo(1);
            in.throttle = 0.7f;
            in.steer = 0.2f * std::sin(elapsed * 0.8f);  // weaving, well inside the roll-over limit
        } else if (c < 20.0f) {
            in.brake = 1.0f;
        } else if (c < 36.0f) {
            // Back up on a steady lock until the trailer folds past a right angle.
            if (t.currentGear() >= 0) t.shiftTo(-1);
            in.steer = std::abs(hitch.articulation()) < 100.0f ? 0.8f : 0.0f;
            // Past 100 degrees the target speed becomes zero, which brakes the rig instead of
            // folding it further.
            holdSpeed(t, std::abs(hitch.articulation()) < 100.0f ? -2.0f : 0.0f);
        } else if (c < 40.0f) {
            in.brake = 1.0f;
        } else if (c < 56.0f) {
            if (t.currentGear() <= 0) t.shiftTo(1);
            holdSpeed(t, 3.0f);  // pull it straight again
        } else {
            in.brake = 1.0f;
        }
        maxError = std::max(maxError, hitch.joint()->anchorError());
        maxArticulation = std::max(maxArticulation, std::abs(hitch.articulation()));
        for (const GameObject* o : {&t.gameObject(), &trailer.gameObject()}) {
            const glm::vec3 p = o->transform().position();
            sane = sane && finite(p) && p.y > -1.0f && p.y < 6.0f;
        }
        sane = sane && t.speed() < 30.0f && trailer.speed() < 30.0f;
        // Once false, the flag stays false and ends the run early, so the expectations below
        // describe the rig at the moment it failed.
        return sane;
    });
    std::printf("10 min: hitch error at most %.4f m, articulation up to %.0f deg\n", maxError, maxArticulation);
    EXPECT_TRUE(sane);
    EXPECT_LT(maxError, 0.05f);
    // Shows that the jack-knife really happened; without it the test could pass on a rig that
    // never folded.
    EXPECT_GT(maxArticulation, 90.0f);
    EXPECT_TRUE(hitch.coupled());
}

}  // namespace
}  // namespace bh::test
