/*
 * Turns the driver's input into brake, steering and drive force, once per physics step. The
 * template settings are loaded into engine, gearbox and steering at creation; after that
 * prepareStep runs the chain from throttle to engine speed to torque to force at the wheels, and
 * leaves the results in throttle_, driveForce_ and driveTorque_ for the accessors. Gears change
 * through shiftTo or, within the step, through the automatic box, and both report by
 * onGearChanged.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/vehicle/VehicleAxle.h"

namespace bh {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * std::numbers::pi_v<float>);
constexpr float kLaunchRpm = 1100.0f;      // the slipping clutch holds the engine here at full throttle
constexpr float kEngineDrag = 0.08f;       // share of peak torque the engine drags with when coasting
constexpr float kStandstill = 0.5f;        // m/s: the automatic box is back in first below this
}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::onCreate() {
    WheeledVehicle::onCreate();
    setupDrivetrain();
}

void VehicleController::onStart() {
    WheeledVehicle::onStart();
    if (engineOnAtStart) startEngine();
}

void VehicleController::setupDrivetrain() {
    engine_.setCurve(TorqueCurve(powerHp, torqueNm, idleRpm, maxRpm));
    // A new Transmission starts in neutral, so the gear is carried over; shiftTo clamps it to the
    // new ratios.
    const int gear = transmission_.gear();
    transmission_ = Transmission(gearRatios, reverseRatios, finalDrive);
    transmission_.setAutomatic(automaticGearbox);
    transmission_.shiftTo(gear);
    steering_.maxAngle = maxSteerAngle;
    steering_.turnRate = steerRate;
    activeSource_ = static_cast<SteeringSource>(std::clamp(steeringSource, 0, 3));
}

void VehicleController::startEngine() {
    if (!engine_.start()) return;
    wakeUp();
    onEngineStarted.invoke();
    onEngineOnOff.invoke(true);
}

void VehicleController::stopEngine() {
    if (!engine_.stop()) return;
    onEngineStopped.invoke();
    onEngineOnOff.invoke(false);
}

void VehicleController::toggleEngine() {
    if (engine_.running()) stopEngine();
    else startEngine();
}

void VehicleController::shiftTo(int gear) {
    if (transmission_.shiftTo(gear)) onGearChanged.invoke();
}

void VehicleController::setTouchInputEnabled(bool enabled) {
    // The layout is read only on a change, so a layout chosen while touch input is on takes effect
    // after switching it off and on.
    if (enabled == touchInput_) return;
    touchInput_ = enabled;
    const auto configured = static_cast<SteeringSource>(std::clamp(steeringSource, 0, 3));
    activeSource_ = enabled ? steeringSourceForLayout(controlLayout ? controlLayout() : -1, configured) : configured;
}

bool VehicleController::maySleep() const {
    return !engine_.running() && input_.throttle <= 0.0f && input_.steer == 0.0f && input_.wheelAngle == 0.0f &&
           !input_.steerLeft && !input_.steerRight;
}

float VehicleController::drivenWheelRadius() const {
    for (const VehicleAxle* a : axles())
        if (a->driven) return a->wheelRadius;
    // Without a driven axle the radius must still not be zero, since prepareStep divides by it.
    return 0.5f;
}

void VehicleController::prepareStep(float dt) {
    setBrakeInput(input_.brake);
    setHandbrakeInput(parkingBrake_ ? 1.0f : input_.handbrake);
    steering_.update(steering_.targetFor(input_, activeSource_), dt);

    throttle_ = engine_.running() ? assistedThrottle(std::clamp(input_.throttle, 0.0f, 1.0f)) : 0.0f;
    engine_.setThrottle(throttle_);
    const float radius = drivenWheelRadius();
    const float v = forwardSpeed();
    // updateAutomatic drops one gear at a time, at least a second apart, so a truck stopped in
    // eighth would otherwise work its way down slowly.
    if (transmission_.automatic() && transmission_.gear() > 1 && std::abs(v) < kStandstill) shiftTo(1);

    const float ratio = transmission_.ratio();
    // Cleared first, so the early return below leaves no force from the step before.
    driveTorque_ = 0.0f;
    driveForce_ = 0.0f;
    if (ratio == 0.0f || !engine_.running()) {
        engine_.freeRev(dt);
        return;
    }
    // Engine speed the wheels would turn it at; positive when rolling the way the gear drives.
    const float shaftRpm = v / radius * kRadPerSecToRpm * ratio;
    // For an engine idling at 650 rpm the clutch closes at 780. In eighth (1.0 * 3.9) on 0.5 m
    // wheels, 10 m/s gives about 745 rpm, so it still slips.
    const float engageRpm = engine_.idleRpm() * 1.2f;
    if (shaftRpm < engageRpm) {
        // Pulling away: the clutch slips and the engine runs up towards its launch speed.
        engine_.driveAt(engine_.idleRpm() + throttle_ * (kLaunchRpm - engine_.idleRpm()));
        driveTorque_ = throttle_ > 0.0f ? engine_.torque() : 0.0f;
    } else {
        engine_.driveAt(shaftRpm);
        driveTorque_ = throttle_ > 0.0f ? engine_.torque() : -kEngineDrag * engine_.curve().peakTorque() *
                                                                  std::min(1.0f, shaftRpm / engine_.maxRpm());
    }
    if (transmission_.automatic() &&
        transmission_.updateAutomatic(dt, std::max(shaftRpm, 0.0f), throttle_, engine_.idleRpm(), engine_.maxRpm()))
        onGearChanged.invoke();
    // The ratio was read before any shift above; the old value does not matter because the torque
    // is zero during the break.
    if (transmission_.shifting()) driveTorque_ = 0.0f;
    driveForce_ = driveTorque_ * ratio * drivelineEfficiency / radius;
}

}  // namespace bh
