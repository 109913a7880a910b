// The assist modules, the dashboard display, lights, cameras, hits and the wheels' visuals.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/vehicle/AntiLockBrakes.h"
#include "platform/vehicle/DashboardDisplay.h"
#include "platform/vehicle/DashboardLight.h"
#include "platform/vehicle/SpeedLimiter.h"
#include "platform/vehicle/TractionControl.h"
#include "platform/vehicle/VehicleCameras.h"
#include "platform/vehicle/VehicleLights.h"
#include "tests/platform/vehicle/RigFixture.h"

namespace bh::test {
namespace {

using Assists = RigFixture;
using Display = RigFixture;

// Fetches the truck's own assist of type M, switches it on and hands it the truck, the state a
// test needs before driving. The component is dereferenced without a check, so the truck must
// already carry an M. The reference returned lets the caller tune the module afterwards.
template <class M>
M& module(VehicleController& t) {
    M& m = *t.gameObject().getComponent<M>();
    m.setEnabled(true);
    m.initialize(t);
    return m;
}

// One locked wheel on any axle is enough; the search stops at the first.
bool anyLocked(const VehicleController& t) {
    for (const VehicleAxle* a : t.axles())
        for (const RayWheel& w : a->wheels())
            if (w.locked()) return true;
    return false;
}

// Brakes the same tractor from 50 km/h twice, first without the module and then with it, and
// compares the stopping distances. The second truck starts 60 m to the side, clear of the first,
// which is still standing on the track.
TEST_F(Assists, AntiLockBrakesKeepABobtailTractorsWheelsFromLocking) {
    float stopping[2] = {};
    for (int abs = 0; abs < 2; ++abs) {
        SCOPED_TRACE(abs ? "with anti-lock brakes" : "without");
        // Alone, the tractor's rear brakes (sized for a trailer's nose load) out-brake its tyres.
        VehicleController& t = truck(0, track.start + glm::vec3(60.0f * static_cast<float>(abs), 0, 0));
        if (abs) module<AntiLockBrakes>(t);
        t.startEngine();
        t.shiftTo(1);
        t.input().throttle = 1.0f;
        // The callback ends the run early by returning false: here at 50 / 3.6 = 13.9 m/s, or
        // after 40 s at the latest.
        step(40.0f, [&] { return t.speed() < 50.0f / 3.6f; });
        t.input().throttle = 0.0f;
        t.input().brake = 1.0f;
        bool locked = false;
        const glm::vec3 from = t.transform().position();
        step(10.0f, [&] {
            // Latched over the whole stop, because a wheel may lock for only a few steps and roll
            // again before the truck stands.
            locked = locked || anyLocked(t);
            return t.speed() > 0.01f;
        });
        stopping[abs] = glm::distance(from, t.transform().position());
        // Checked both ways: if the wheels did not lock without the module, the comparison of
        // distances would prove nothing.
        EXPECT_EQ(locked, abs == 0);
    }
    EXPECT_LT(stopping[1], stopping[0]);  // a rolling tyre grips better than a sliding one
}

TEST_F(Assists, TractionControlCapsTheDriveAtWhatTheTyresHold) {
    for (int tcs = 0; tcs < 2; ++tcs) {
        SCOPED_TRACE(tcs ? "with traction control" : "without");
        VehicleController& t = truck(3, track.start + glm::vec3(60.0f * static_cast<float>(tcs), 0, 0));
        for (VehicleAxle* a : t.axles()) a->friction = 0.15f;  // ice
        if (tcs) module<TractionControl>(t);
        t.startEngine();
        t.shiftTo(1);
        t.input().throttle = 1.0f;
        float worst = 0.0f;
        step(2.0f, [&] {
            // Drive over grip is the share of the tyre's hold in use; above 1 the wheel is asked
            // for more than the road gives. Wheels off the ground are left out of the division.
            for (const VehicleAxle* a : t.axles())
                for (const RayWheel& w : a->wheels())
                    if (a->driven && w.inContact()) worst = std::max(worst, w.forces().drive / w.forces().grip);
            return true;
        });
        // The run without the module shows that full throttle does overwhelm these tyres, so the
        // cap in the other run is the module's doing.
        if (tcs) EXPECT_LE(worst, 0.95f + 1e-4f);
        else EXPECT_GT(worst, 1.0f);
    }
}

TEST_F(Assists, TheSpeedLimiterHoldsItsLimit) {
    VehicleController& t = truck(5, track.start);
    // The limit is set after initialisation, so the limiter has to read it while running.
    module<SpeedLimiter>(t).maxSpeedKmh = 40.0f;
    t.startEngine();
    t.shiftTo(1);
    t.input().throttle = 1.0f;
    float top = 0.0f;
    step(40.0f, [&] {
        top = std::max(top, t.speed() * 3.6f);
        return true;
    });
    // The peak catches an overshoot early in the run, the final speed a limiter that cuts the
    // drive and lets the truck slow down.
    EXPECT_LT(top, 40.5f);
    EXPECT_GT(t.speed() * 3.6f, 36.0f);
}

TEST_F(Display, TakesTheSpawnedTruckAndGoesDarkWhileItSleeps) {
    VehicleController& t = truck(0, track.start);
    auto& display = scene.createObject("GUI").addComponent<DashboardDisplay>();
    display.isSpawnVehicle = true;
    display.Truck = &t.gameObject();
    int sleeps = 0, wakes = 0;
    t.onSleep.add([&] { ++sleeps; });
    t.onWake.add([&] { ++wakes; });
    step(0.1f);
    EXPECT_EQ(display.vehicle, &t);
    step(5.0f);  // engine off, nobody driving: it settles and falls asleep
    EXPECT_TRUE(t.isAsleep());
    EXPECT_FALSE(display.lit());
    // Compared exactly further down: a sleeping truck must not creep at all.
    const glm::vec3 parked = t.transform().position();
    step(5.0f);
    EXPECT_EQ(t.transform().position(), parked);
    t.startEngine();
    step(0.1f);
    EXPECT_FALSE(t.isAsleep());
    EXPECT_TRUE(display.lit());
    // Once each: the further five seconds asleep must not wake the truck or report sleep again.
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(wakes, 1);
}

TEST_F(Display, AbsOnSwitchesOnAndInitialisesTheThreeModules) {
    VehicleController& t = truck(0, track.start);
    auto& display = scene.createObject("GUI").addComponent<DashboardDisplay>();
    display.vehicle = &t;
    step(0.1f);
    auto* abs = t.gameObject().getComponent<AntiLockBrakes>();
    auto* tcs = t.gameObject().getComponent<TractionControl>();
    auto* limiter = t.gameObject().getComponent<SpeedLimiter>();
    // The list's type is spelled out because the three pointers have different types and share
    // only the base class.
    for (VehicleAssist* m : std::initializer_list<VehicleAssist*>{abs, tcs, limiter}) EXPECT_FALSE(m->active());
    display.absOn();
    for (VehicleAssist* m : std::initializer_list<VehicleAssist*>{abs, tcs, limiter}) {
        EXPECT_TRUE(m->enabled());
        EXPECT_EQ(m->vehicle(), &t);
        EXPECT_TRUE(m->active());
    }
    EXPECT_EQ(t.assists().size(), 3u);
}

TEST_F(Display, NamedLightsAndBlinkingHazards) {
    VehicleController& t = truck(0, track.start);
    auto& display = scene.createObject("GUI").addComponent<DashboardDisplay>();
    auto& hazard = scene.createObject("Hazard").addComponent<DashboardLight>();
    auto& wiper = scene.createObject("Wiper").addComponent<DashboardLight>();
    display.lights = {&hazard, &wiper};
    // Lights are looked up by the name of their object; an unknown name gives null.
    EXPECT_EQ(display.light("Wiper"), &wiper);
    EXPECT_EQ(display.light("Fog"), nullptr);
    wiper.Toggle();
    EXPECT_TRUE(wiper.isOn());

    auto& lights = *t.gameObject().getComponent<VehicleLights>();
    auto& left = scene.createObject("Left").addComponent<DashboardLight>();
    lights.hazardIndicator = &hazard;
    lights.leftIndicator = &left;
    lights.ToggleHazard();
    int lit = 0, frames = 0;
    // 4 s at 1.5 Hz is a whole number of blinks, so the lit share comes out at half wherever in
    // its cycle the blinking starts. The dashboard's hazard light stays on throughout while the
    // indicator blinks.
    step(4.0f, [&] {  // six blinks
        EXPECT_TRUE(hazard.isOn());
        lit += left.isOn();
        ++frames;
        return true;
    });
    EXPECT_NEAR(static_cast<float>(lit) / static_cast<float>(frames), 0.5f, 0.05f);  // 1.5 Hz, half lit
    lights.ToggleHazard();
    step(0.1f);
    EXPECT_FALSE(hazard.isOn());
    EXPECT_FALSE(left.isOn());
}

TEST_F(Display, CameraSwitchingTellsTheTruckWhenTheViewIsInside) {
    VehicleController& t = truck(0, track.start);
    auto& cams = *t.gameObject().getComponent<VehicleCameras>();
    step(0.1f);
    EXPECT_TRUE(cams.cameras[0]->activeSelf());
    EXPECT_FALSE(cams.cameras[1]->activeSelf());
    EXPECT_FALSE(t.cameraInsideVehicle());
    // Each switch takes effect at once, with no step before the checks.
    cams.NextCamera();
    EXPECT_FALSE(cams.cameras[0]->activeSelf());
    EXPECT_TRUE(cams.cameras[1]->activeSelf());
    EXPECT_TRUE(t.cameraInsideVehicle());
    cams.NextCamera();
    EXPECT_FALSE(t.cameraInsideVehicle());
}

TEST_F(Display, AHitAboveTheImpulseIsReportedAndATouchIsNot) {
    const struct {
        const char* what;
        float speed;  // m/s into the wall
        bool hit;
    } cases[] = {{"nudge", 0.5f, false}, {"crash", 7.0f, true}};
    // Raised before each use, so the trucks stand at 0 and 20 m along the wall.
    float x = -20.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Facing the wall, 10 m short of it.
        VehicleController& t = truck(0, track.wallFace + glm::vec3(x += 20.0f, -2.0f, 15.0f), 180.0f);
        int hits = 0;
        // Counting starts before the truck has settled, so dropping onto its springs must not
        // count as a hit either.
        t.onHit.add([&] { ++hits; });
        step(0.5f);
        // The two minus signs cancel: the truck moves forward, into the wall, at the case's speed.
        t.body()->setVelocity(-t.transform().forward() * -c.speed);
        step(10.0f);
        // Only whether a hit was reported matters, as one crash may report several.
        EXPECT_EQ(hits > 0, c.hit);
    }
}

TEST_F(Display, VisualWheelsFollowTheSuspensionTheSteeringAndTheRoad) {
    VehicleController& t = truck(0, track.start);
    t.startEngine();
    t.shiftTo(1);
    t.input().steer = 0.5f;
    t.input().throttle = 0.4f;
    float travelled = 0.0f;
    for (int i = 0; i < 300; ++i) {
        step(0.02f);
        // Adds up the distance rolled, speed times step length, over 300 steps of 0.02 s, or 6 s.
        travelled += t.axles()[1]->wheels()[0].forces().rollingSpeed * 0.02f;
    }
    const VehicleAxle& front = *t.axles()[0];
    const RayWheel& w = front.wheels()[1];
    EXPECT_NEAR(w.pose().steerDegrees, t.steeringAngle(), 1e-4f);
    EXPECT_NEAR(w.pose().localPosition.y, w.mountLocal.y - w.suspensionLength(), 1e-4f);
    // The object the renderer draws sits on the hub, turned by steer and spin.
    const glm::vec3 hub = t.transform().transformPoint(w.pose().localPosition);
    EXPECT_LT(glm::distance(w.visual->transform().position(), hub), 1e-3f);
    const glm::quat expected = t.transform().rotation() * w.pose().localRotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 means
    // equal.
    EXPECT_GT(std::abs(glm::dot(w.visual->transform().rotation(), expected)), 0.9999f);
    // A rear wheel has turned once for every circumference it rolled.
    const float spin = t.axles()[1]->wheels()[0].pose().spinDegrees;
    // Distance over radius is the angle in radians: 5 m on a 0.5 m wheel would be 10 rad, or 573°,
    // leaving 213°. The radius is read from the front axle, so this needs rear wheels of the same
    // size.
    const float expectedSpin = std::fmod(glm::degrees(travelled / front.wheelRadius), 360.0f);
    // Wraps the difference into -180..180, so angles either side of a full turn compare as close:
    // 359° against 1° gives 898, then 178, then -2.
    EXPECT_NEAR(std::fmod(spin - expectedSpin + 540.0f, 360.0f) - 180.0f, 0.0f, 1.0f);
    // Guards against a truck that never moved, for which the spin check would pass trivially.
    EXPECT_GT(travelled, 5.0f);
}

}  // namespace
}  // namespace bh::test
