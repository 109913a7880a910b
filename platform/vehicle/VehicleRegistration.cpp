/*
 * Tells the component system which members of the vehicle components can be set by name, with what
 * range, and which methods can be called by name as operations. Each describe fills the
 * ComponentType it is handed through chained field and op calls, and registerVehicleComponents
 * adds the types to the registry. Events are listed as fields, since scene files bind them to
 * operations. The strings are the names that data uses: a member can be renamed in C++ alone, but
 * a changed string no longer matches existing data.
 */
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
#include "platform/render/MaterialCodec.h"
#include "platform/vehicle/VehicleLights.h"
#include "platform/vehicle/WheelCollider.h"

namespace bh {

namespace {
// ComponentType<C> is a different type for each component, so the fields of the shared base are
// added by a template that the truck and the trailer both call. A new WheeledVehicle setting
// belongs here, or one of the two would lack it.
template <class C>
void describeWheeled(ComponentType<C>& t) {
    t.field("hitImpulse", &WheeledVehicle::hitImpulse).range(0.0f, 1.0e9f)
        .field("onHit", &WheeledVehicle::onHit)
        .field("onWake", &WheeledVehicle::onWake)
        .field("onSleep", &WheeledVehicle::onSleep);
}
}  // namespace

// The three spring values interact with designLoad: when it is set and maxSuspensionForce is 0,
// onCreate replaces all three. A designLoad of 6000 kg gives 3000 kg per wheel, hence a stiffness
// of 294300 N/m, a damping of about 20800 N·s/m and a cap of 117720 N. Giving a maxSuspensionForce
// as well keeps the values from the data.
void VehicleAxle::describe(ComponentType<VehicleAxle>& t) {
    // Zero must stay allowed for maxSuspensionForce and designLoad, where it means "not given".
    // wheelRadius starts above zero because the truck's drive calculation divides by it.
    t.field("halfTrack", &VehicleAxle::halfTrack).range(0.1f, 5.0f)
        .field("wheelRadius", &VehicleAxle::wheelRadius).range(0.05f, 3.0f)
        .field("restLength", &VehicleAxle::restLength).range(0.01f, 3.0f)
        .field("stiffness", &VehicleAxle::stiffness).range(1.0f, 1.0e8f)
        .field("damping", &VehicleAxle::damping).range(0.0f, 1.0e7f)
        .field("maxSuspensionForce", &VehicleAxle::maxSuspensionForce).range(0.0f, 1.0e8f)
        .field("designLoad", &VehicleAxle::designLoad).range(0.0f, 1.0e6f)
        .field("steered", &VehicleAxle::steered)
        .field("driven", &VehicleAxle::driven)
        .field("handbrake", &VehicleAxle::handbrake)
        .field("brakeForce", &VehicleAxle::brakeForce).range(0.0f, 1.0e7f)
        .field("handbrakeForce", &VehicleAxle::handbrakeForce).range(0.0f, 1.0e7f)
        .field("friction", &VehicleAxle::friction).range(0.01f, 10.0f)
        .field("rollingResistance", &VehicleAxle::rollingResistance).range(0.0f, 1.0f)
        .field("leftWheel", &VehicleAxle::leftWheel)
        .field("rightWheel", &VehicleAxle::rightWheel);
}

// Most of the drivetrain settings are copied into engine, gearbox and steering by setupDrivetrain
// at creation, so changing the fields later has no effect on them. drivelineEfficiency is the
// exception that is read in each driving step, and steeringSource is read again when touch input
// is switched.
void VehicleController::describe(ComponentType<VehicleController>& t) {
    describeWheeled(t);
    // The range on the two ratio lists concerns the single ratios. Reverse ratios are given as
    // positive numbers too, as ratioOf adds the sign, and a ratio of zero would be taken for
    // neutral. steeringSource has no range here because the code clamps it to 0..3 wherever it is
    // read.
    t.field("powerHp", &VehicleController::powerHp).range(1.0f, 10000.0f)
        .field("torqueNm", &VehicleController::torqueNm).range(1.0f, 100000.0f)
        .field("idleRpm", &VehicleController::idleRpm).range(100.0f, 10000.0f)
        .field("maxRpm", &VehicleController::maxRpm).range(200.0f, 20000.0f)
        .field("gearRatios", &VehicleController::gearRatios).range(0.1f, 100.0f)
        .field("reverseRatios", &VehicleController::reverseRatios).range(0.1f, 100.0f)
        .field("finalDrive", &VehicleController::finalDrive).range(0.1f, 100.0f)
        .field("automaticGearbox", &VehicleController::automaticGearbox)
        .field("drivelineEfficiency", &VehicleController::drivelineEfficiency).range(0.01f, 1.0f)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle).range(1.0f, 89.0f)
        .field("steerRate", &VehicleController::steerRate).range(1.0f, 10000.0f)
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

// No operations are offered: coupling starts from the truck's hitch, which calls the private
// attachTo and detach. The link itself is not a field, so a trailer starts out uncoupled.
void TrailerVehicle::describe(ComponentType<TrailerVehicle>& t) {
    describeWheeled(t);
    // parkingBrake is a brake input from 0 to 1, used only while no hitch holds the trailer.
    t.field("kingpin", &TrailerVehicle::kingpin)
        .field("index", &TrailerVehicle::index)
        .field("landingGear", &TrailerVehicle::landingGear)
        .field("parkingBrake", &TrailerVehicle::parkingBrake).range(0.0f, 1.0f)
        .field("onCoupled", &TrailerVehicle::onCoupled)
        .field("onUncoupled", &TrailerVehicle::onUncoupled);
}

// The coupled state and the joint are left out, since they come about only by coupling at run
// time; data that wants a trailer coupled has to call Couple with one in reach.
void TrailerHitch::describe(ComponentType<TrailerHitch>& t) {
    // Both limits are half ranges: a pitchLimit of 20 lets the trailer nod 20 degrees either way,
    // so 90 already spans a half turn.
    t.field("attachDistance", &TrailerHitch::attachDistance).range(0.1f, 20.0f)
        .field("couplingPoint", &TrailerHitch::couplingPoint)
        .field("pitchLimit", &TrailerHitch::pitchLimit).range(0.0f, 90.0f)
        .field("rollLimit", &TrailerHitch::rollLimit).range(0.0f, 90.0f)
        .field("onCoupled", &TrailerHitch::onCoupled)
        .field("onCoupledTrailer", &TrailerHitch::onCoupledTrailer)
        .field("onUncoupled", &TrailerHitch::onUncoupled)
        .op("Couple", &TrailerHitch::couple)
        .op("Uncouple", &TrailerHitch::uncouple)
        .op("ToggleCoupling", &TrailerHitch::ToggleCoupling);
}

// These fields declare no range, so code that reads them cannot count on limits set here.
void WheelCollider::describe(ComponentType<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("spring", &WheelCollider::spring)
        .field("damper", &WheelCollider::damper)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle)
        .field("forwardStiffness", &WheelCollider::forwardStiffness)
        .field("sidewaysStiffness", &WheelCollider::sidewaysStiffness)
        .field("friction", &WheelCollider::friction);
}

void FuelTank::describe(ComponentType<FuelTank>& t) {
    // The field names the stored amount_ itself, with the tank's capacity as its upper bound,
    // while callers by name go through setAmount.
    t.field("amount", &FuelTank::amount_).range(0.0f, FuelTank::kCapacity)
        .field("idleBurn", &FuelTank::idleBurn).range(0.0f, 1000.0f)
        .field("fullLoadBurn", &FuelTank::fullLoadBurn).range(0.0f, 1000.0f)
        .field("onOutOfFuel", &FuelTank::onOutOfFuel)
        .op("SetAmount", &FuelTank::setAmount);
}

void AntiLockBrakes::describe(ComponentType<AntiLockBrakes>& t) { t.field("slipLimit", &AntiLockBrakes::slipLimit).range(0.05f, 1.0f); }
void TractionControl::describe(ComponentType<TractionControl>& t) {
    // The limit is a share of the tyre's grip, so 1 is the natural top: above it the drive could
    // ask for more than the tyre can take.
    t.field("slipLimit", &TractionControl::slipLimit).range(0.05f, 1.0f);
}
void SpeedLimiter::describe(ComponentType<SpeedLimiter>& t) { t.field("maxSpeedKmh", &SpeedLimiter::maxSpeedKmh).range(1.0f, 500.0f); }

void DashboardLight::describe(ComponentType<DashboardLight>& t) {
    // The data name isOn stands for the member on_. As an operation, SetOn takes the new state,
    // which lets an event that carries a bool drive the light.
    t.field("isOn", &DashboardLight::on_)
        .field("onChanged", &DashboardLight::onChanged)
        .op("Toggle", &DashboardLight::Toggle)
        .op("SetOn", &DashboardLight::setOn);
}

// The on/off flags are not fields, so the lights start dark whatever the data says and are
// switched through the operations. Hazard has both a toggle and a set operation; the others have
// only a toggle here.
void VehicleLights::describe(ComponentType<VehicleLights>& t) {
    // The indicators and the glowing materials may be left out: refresh skips a null indicator,
    // and wear skips a group without a material.
    t.field("headLightIndicator", &VehicleLights::headLightIndicator)
        .field("leftIndicator", &VehicleLights::leftIndicator)
        .field("rightIndicator", &VehicleLights::rightIndicator)
        .field("hazardIndicator", &VehicleLights::hazardIndicator)
        .field("headLamps", &VehicleLights::headLamps)
        .field("tailLamps", &VehicleLights::tailLamps)
        .field("brakeLamps", &VehicleLights::brakeLamps)
        .field("leftLamps", &VehicleLights::leftLamps)
        .field("rightLamps", &VehicleLights::rightLamps)
        .field("headLit", &VehicleLights::headLit)
        .field("tailLit", &VehicleLights::tailLit)
        .field("brakeLit", &VehicleLights::brakeLit)
        .field("indicatorLit", &VehicleLights::indicatorLit)
        .op("ToggleHeadLights", &VehicleLights::ToggleHeadLights)
        .op("ToggleLeftBlinker", &VehicleLights::ToggleLeftBlinker)
        .op("ToggleRightBlinker", &VehicleLights::ToggleRightBlinker)
        .op("ToggleHazard", &VehicleLights::ToggleHazard)
        .op("SetHazard", &VehicleLights::setHazard);
}

void DashboardDisplay::describe(ComponentType<DashboardDisplay>& t) {
    // Truck and vehicle are two separate fields, and the mixed capitals are part of the names.
    t.field("isSpawnVehicle", &DashboardDisplay::isSpawnVehicle)
        .field("Truck", &DashboardDisplay::Truck)
        .field("vehicle", &DashboardDisplay::vehicle)
        .field("lights", &DashboardDisplay::lights)
        .op("absOn", &DashboardDisplay::absOn);
}

void DriverInput::describe(ComponentType<DriverInput>& t) { t.field("vehicle", &DriverInput::vehicle); }

void VehicleCameras::describe(ComponentType<VehicleCameras>& t) {
    // cameras and inside are parallel lists: entry 2 of inside belongs to entry 2 of cameras, so
    // adding or reordering one means doing the same to the other.
    t.field("cameras", &VehicleCameras::cameras)
        .field("inside", &VehicleCameras::inside)
        .field("vehicle", &VehicleCameras::vehicle)
        .op("NextCamera", &VehicleCameras::NextCamera)
        .op("SetCamera", &VehicleCameras::SetCamera);
}

// Each type added here has its describe above. A new component needs both, and the registered name
// should stay fixed once data uses it. The bases WheeledVehicle and VehicleAssist are not added
// themselves, only the final classes built on them.
void registerVehicleComponents(ComponentRegistry& registry) {
    registry.add<VehicleAxle>("VehicleAxle");
    registry.add<VehicleController>("VehicleController");
    registry.add<TrailerVehicle>("TrailerVehicle");
    registry.add<TrailerHitch>("TrailerHitch");
    registry.add<FuelTank>("FuelTank");
    registry.add<WheelCollider>("WheelCollider");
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
