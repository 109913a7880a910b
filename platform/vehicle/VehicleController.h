#pragma once
// The truck: engine, gearbox, steering and the driver's input on a wheeled vehicle. Its events
// can be bound from scene files to any component operation.

#include <functional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/vehicle/Engine.h"
#include "platform/vehicle/Steering.h"
#include "platform/vehicle/Transmission.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/WheeledVehicle.h"

namespace bh {

template <class C>
class ComponentType;

class VehicleController final : public WheeledVehicle {
public:
    VehicleController();
    ~VehicleController() override;

    // Template settings, read when the component is created.
    float powerHp = 200.0f;
    float torqueNm = 1100.0f;
    float idleRpm = 650.0f;
    float maxRpm = 2200.0f;
    std::vector<float> gearRatios{9.0f, 6.5f, 4.7f, 3.4f, 2.5f, 1.8f, 1.3f, 1.0f};
    std::vector<float> reverseRatios{9.5f};
    float finalDrive = 3.9f;
    bool automaticGearbox = true;
    float drivelineEfficiency = 0.85f;
    float maxSteerAngle = 35.0f;  // degrees
    float steerRate = 60.0f;      // degrees per second
    int steeringSource = static_cast<int>(SteeringSource::Axis);  // used without touch input
    bool engineOnAtStart = false;

    Event<> onEngineStarted;
    Event<> onEngineStopped;
    Event<bool> onEngineOnOff;
    Event<> onGearChanged;

    VehicleInput& input() { return input_; }
    void setInput(const VehicleInput& input) { input_ = input; }

    // The parking brake: set, it holds the handbrake on whatever the input says, until released.
    bool parkingBrake() const { return parkingBrake_; }
    void setParkingBrake(bool on) { parkingBrake_ = on; }

    void startEngine();
    void stopEngine();
    void toggleEngine();
    bool engineRunning() const { return engine_.running(); }
    // At once, whatever the speed: negative reverse, 0 neutral, positive forward gears.
    void shiftTo(int gear);
    int currentGear() const { return transmission_.gear(); }
    float rpm() const { return engine_.rpm(); }
    // Degrees of the front wheels, positive to the right.
    float steeringAngle() const { return steering_.angle(); }

    // Touch steering: when it becomes enabled the source comes from the control layout.
    void setTouchInputEnabled(bool enabled);
    bool touchInputEnabled() const { return touchInput_; }
    SteeringSource activeSteeringSource() const { return activeSource_; }
    std::function<int()> controlLayout;  // read when touch input becomes enabled; none: -1
    // Called every physics step; multiplies the steering's turning rate.
    void setTurnRateFactor(std::function<float()> factor) { steering_.turnRateFactor = std::move(factor); }

    // Whether the camera is inside the cab (set by the camera switching and the cabin view).
    bool cameraInsideVehicle() const { return cameraInside_; }
    void setCameraInsideVehicle(bool inside) { cameraInside_ = inside; }

    Engine& engine() { return engine_; }
    const Engine& engine() const { return engine_; }
    const Transmission& transmission() const { return transmission_; }
    Steering& steering() { return steering_; }
    // Newton metres the engine gives the driveline this step.
    float driveTorque() const { return driveTorque_; }

    void onCreate() override;
    void onStart() override;

    static void describe(ComponentType<VehicleController>& type);

protected:
    void prepareStep(float dt) override;
    float driveForce() const override { return driveForce_; }
    float throttle() const override { return throttle_; }
    float steerAngle() const override { return steering_.angle(); }
    bool maySleep() const override;

private:
    void setupDrivetrain();
    float drivenWheelRadius() const;

    Engine engine_;
    Transmission transmission_;
    Steering steering_;
    VehicleInput input_;
    SteeringSource activeSource_ = SteeringSource::Axis;
    bool touchInput_ = false;
    bool parkingBrake_ = false;
    bool cameraInside_ = false;
    float throttle_ = 0.0f;
    float driveForce_ = 0.0f;
    float driveTorque_ = 0.0f;
};

}  // namespace bh
