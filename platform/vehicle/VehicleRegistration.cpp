#include "platform/vehicle/VehicleRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/AntiLockBrakes.h"
#include "platform/vehicle/DashboardDisplay.h"
#include "platform/vehicle/DashboardLight.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/SpeedLimiter.h"
#include "platform/vehicle/TractionControl.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/VehicleCameras.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"

namespace bh {

namespace {
template <class C>
void describeWheeled(ComponentType<C>& t) {
    t.field("hitImpulse", &WheeledVehicle::hitImpulse)
        .field("onHit", &WheeledVehicle::onHit)
        .field("onWake", &WheeledVehicle::onWake)
        .field("onSleep", &WheeledVehicle::onSleep);
}
}  // namespace

void VehicleAxle::describe(ComponentType<VehicleAxle>& t) {
    t.field("halfTrack", &VehicleAxle::halfTrack)
        .field("wheelRadius", &VehicleAxle::wheelRadius)
        .field("restLength", &VehicleAxle::restLength)
        .field("stiffness", &VehicleAxle::stiffness)
        .field("damping", &VehicleAxle::damping)
        .field("maxSuspensionForce", &VehicleAxle::maxSuspensionForce)
        .field("designLoad", &VehicleAxle::designLoad)
        .field("steered", &VehicleAxle::steered)
        .field("driven", &VehicleAxle::driven)
        .field("handbrake", &VehicleAxle::handbrake)
        .field("brakeForce", &VehicleAxle::brakeForce)
        .field("handbrakeForce", &VehicleAxle::handbrakeForce)
        .field("friction", &VehicleAxle::friction)
        .field("rollingResistance", &VehicleAxle::rollingResistance)
        .field("leftWheel", &VehicleAxle::leftWheel)
        .field("rightWheel", &VehicleAxle::rightWheel);
}

void VehicleController::describe(ComponentType<VehicleController>& t) {
    describeWheeled(t);
    t.field("powerHp", &VehicleController::powerHp)
        .field("torqueNm", &VehicleController::torqueNm)
        .field("idleRpm", &VehicleController::idleRpm)
        .field("maxRpm", &VehicleController::maxRpm)
        .field("gearRatios", &VehicleController::gearRatios)
        .field("reverseRatios", &VehicleController::reverseRatios)
        .field("finalDrive", &VehicleController::finalDrive)
        .field("automaticGearbox", &VehicleController::automaticGearbox)
        .field("drivelineEfficiency", &VehicleController::drivelineEfficiency)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("steerRate", &VehicleController::steerRate)
        .field("steeringSource", &VehicleController::steeringSource)
        .field("engineOnAtStart", &VehicleController::engineOnAtStart)
        .field("onEngineStarted", &VehicleController::onEngineStarted)
        .field("onEngineStopped", &VehicleController::onEngineStopped)
        .field("onEngineOnOff", &VehicleController::onEngineOnOff)
        .field("onGearChanged", &VehicleController::onGearChanged)
        .op("StartEngine", &VehicleController::startEngine)
        .op("StopEngine", &VehicleController::stopEngine)
        .op("ToggleEngine", &VehicleController::toggleEngine)
        .op("ShiftTo", &VehicleController::shiftTo)
        .op("SetTouchInputEnabled", &VehicleController::setTouchInputEnabled)
        .op("SetCameraInsideVehicle", &VehicleController::setCameraInsideVehicle);
}

void TrailerVehicle::describe(ComponentType<TrailerVehicle>& t) {
    describeWheeled(t);
    t.field("kingpin", &TrailerVehicle::kingpin)
        .field("index", &TrailerVehicle::index)
        .field("landingGear", &TrailerVehicle::landingGear)
        .field("parkingBrake", &TrailerVehicle::parkingBrake)
        .field("onCoupled", &TrailerVehicle::onCoupled)
        .field("onUncoupled", &TrailerVehicle::onUncoupled);
}

void TrailerHitch::describe(ComponentType<TrailerHitch>& t) {
    t.field("attachDistance", &TrailerHitch::attachDistance)
        .field("couplingPoint", &TrailerHitch::couplingPoint)
        .field("pitchLimit", &TrailerHitch::pitchLimit)
        .field("rollLimit", &TrailerHitch::rollLimit)
        .field("onCoupled", &TrailerHitch::onCoupled)
        .field("onCoupledTrailer", &TrailerHitch::onCoupledTrailer)
        .field("onUncoupled", &TrailerHitch::onUncoupled)
        .op("Couple", &TrailerHitch::couple)
        .op("Uncouple", &TrailerHitch::uncouple)
        .op("ToggleCoupling", &TrailerHitch::ToggleCoupling);
}

void FuelTank::describe(ComponentType<FuelTank>& t) {
    t.field("amount", &FuelTank::amount_)
        .field("idleBurn", &FuelTank::idleBurn)
        .field("fullLoadBurn", &FuelTank::fullLoadBurn)
        .field("onOutOfFuel", &FuelTank::onOutOfFuel)
        .op("SetAmount", &FuelTank::setAmount);
}

void AntiLockBrakes::describe(ComponentType<AntiLockBrakes>& t) { t.field("slipLimit", &AntiLockBrakes::slipLimit); }
void TractionControl::describe(ComponentType<TractionControl>& t) {
    t.field("slipLimit", &TractionControl::slipLimit);
}
void SpeedLimiter::describe(ComponentType<SpeedLimiter>& t) { t.field("maxSpeedKmh", &SpeedLimiter::maxSpeedKmh); }

void DashboardLight::describe(ComponentType<DashboardLight>& t) {
    t.field("isOn", &DashboardLight::on_)
        .field("onChanged", &DashboardLight::onChanged)
        .op("Toggle", &DashboardLight::Toggle)
        .op("SetOn", &DashboardLight::setOn);
}

void VehicleLights::describe(ComponentType<VehicleLights>& t) {
    t.field("headLightIndicator", &VehicleLights::headLightIndicator)
        .field("leftIndicator", &VehicleLights::leftIndicator)
        .field("rightIndicator", &VehicleLights::rightIndicator)
        .field("hazardIndicator", &VehicleLights::hazardIndicator)
        .op("ToggleHeadLights", &VehicleLights::ToggleHeadLights)
        .op("ToggleLeftBlinker", &VehicleLights::ToggleLeftBlinker)
        .op("ToggleRightBlinker", &VehicleLights::ToggleRightBlinker)
        .op("ToggleHazard", &VehicleLights::ToggleHazard)
        .op("SetHazard", &VehicleLights::setHazard);
}

void DashboardDisplay::describe(ComponentType<DashboardDisplay>& t) {
    t.field("isSpawnVehicle", &DashboardDisplay::isSpawnVehicle)
        .field("Truck", &DashboardDisplay::Truck)
        .field("vehicle", &DashboardDisplay::vehicle)
        .field("lights", &DashboardDisplay::lights)
        .op("absOn", &DashboardDisplay::absOn);
}

void DriverInput::describe(ComponentType<DriverInput>& t) { t.field("vehicle", &DriverInput::vehicle); }

void VehicleCameras::describe(ComponentType<VehicleCameras>& t) {
    t.field("cameras", &VehicleCameras::cameras)
        .field("inside", &VehicleCameras::inside)
        .field("vehicle", &VehicleCameras::vehicle)
        .op("NextCamera", &VehicleCameras::NextCamera)
        .op("SetCamera", &VehicleCameras::SetCamera);
}

void registerVehicleComponents(ComponentRegistry& registry) {
    registry.add<VehicleAxle>("VehicleAxle");
    registry.add<VehicleController>("VehicleController");
    registry.add<TrailerVehicle>("TrailerVehicle");
    registry.add<TrailerHitch>("TrailerHitch");
    registry.add<FuelTank>("FuelTank");
    registry.add<AntiLockBrakes>("AntiLockBrakes");
    registry.add<TractionControl>("TractionControl");
    registry.add<SpeedLimiter>("SpeedLimiter");
    registry.add<DashboardLight>("DashboardLight");
    registry.add<VehicleLights>("VehicleLights");
    registry.add<DashboardDisplay>("DashboardDisplay");
    registry.add<VehicleCameras>("VehicleCameras");
    registry.add<DriverInput>("DriverInput");
}

}  // namespace bh
