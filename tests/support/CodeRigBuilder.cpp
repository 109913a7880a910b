/*
 * Assembles a truck, two kinds of trailer and a car from plain objects, box colliders and axles,
 * all computed from a few design figures. Each vehicle's origin lies at ground level: under the
 * rear axle for the truck and the car, under the kingpin for a trailer. The builders hold the
 * scene's lifecycle, create the root with its rigid body, hang shapes and axles under it, add the
 * controlling components and then release the hold. Coupling builds a trailer at the truck's hitch
 * first and joins the two after that.
 */
#include "tests/support/CodeRigBuilder.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/AntiLockBrakes.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/SpeedLimiter.h"
#include "platform/vehicle/TractionControl.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/VehicleCameras.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"

namespace bh::test {

namespace {

constexpr float kG = 9.81f;
constexpr float kWheelRadius = 0.52f;
// With a rest length of 0.35 m and a wheel radius of 0.52 m, an unloaded wheel would hang 0.87 m
// below its mount, so this height leaves 0.10 m of compression at the design load.
constexpr float kMountHeight = 0.77f;      // top of the suspension above the ground at design load
constexpr float kBrakeDecel = 0.65f;       // g the service brakes give at the design loads
constexpr float kParkingShare = 0.7f;      // g-share of the rear axles' load the handbrake holds with
constexpr float kLoadedKingpin = 5300.0f;  // kg a loaded trailer puts on the fifth wheel

struct TrailerShape {
    float emptyMassKg;
    int axles;
    float length;          // m
    float kingpinToAxles;  // m, kingpin to the middle of the axle group
};
constexpr TrailerShape kTrailers[2] = {{5800.0f, 2, 12.5f, 7.8f}, {6500.0f, 3, 13.6f, 8.5f}};

// Adds a box as a child object, with its centre in the parent's local frame. The child gets no
// rigid body of its own; the one on the vehicle's root is the only one.
GameObject& part(Scene& scene, GameObject& parent, const char* name, const std::string& tag, const glm::vec3& centre,
                 const glm::vec3& size, bool trigger = false) {
    GameObject& o = scene.createObject(name, &parent);
    o.setTag(tag);
    o.transform().setLocalPosition(centre);
    o.addComponent<BoxCollider>(size).setTrigger(trigger);
    return o;
}

// Springs and brakes are both sized from the load in kg that the axle is meant to carry, not from
// the body's current mass. The brake force is for half the axle: 4200 kg on the truck's front axle
// gives 0.65 × 4200 × 0.5 × 9.81, about 13.4 kN. Steering, drive and handbrake are left to the
// caller, which sets them on the returned axle.
VehicleAxle& axle(Scene& scene, GameObject& parent, const char* name, float z, float halfTrack, float loadKg) {
    GameObject& o = scene.createObject(name, &parent);
    o.transform().setLocalPosition({0.0f, kMountHeight, z});
    auto& a = o.addComponent<VehicleAxle>();
    a.halfTrack = halfTrack;
    a.wheelRadius = kWheelRadius;
    a.restLength = 0.35f;
    a.tuneForLoad(loadKg);
    a.brakeForce = kBrakeDecel * loadKg * 0.5f * kG;
    a.leftWheel = &scene.createObject("WheelL", &o);
    a.rightWheel = &scene.createObject("WheelR", &o);
    return a;
}

}  // namespace

GameObject& CodeRigBuilder::buildTruck0(Scene& scene, const glm::vec3& position, float yawDegrees) {
    constexpr float kMassKg = 7000.0f;
    constexpr float kWheelbase = 3.8f;
    // The hold covers every object and field set below and is released just before the return, so
    // an early return added in between would have to release it too.
    scene.holdLifecycle();
    GameObject& truck = scene.createObject("Truck0");
    truck.setTag("Player");
    truck.transform().setPosition(position);
    truck.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});

    const float front = kWheelbase;
    const float frontShare = 0.6f;
    auto& body = truck.addComponent<RigidBody>();
    body.setMass(kMassKg);
    body.setCenterOfMass({0.0f, 1.0f, front * (1.0f - frontShare)});
    body.setAngularDrag(0.05f);

    // Frame rails from the rear overhang to the bumper, and the cab over the front axle.
    part(scene, truck, "Frame", "Player", {0.0f, 0.95f, (front - 0.2f) * 0.5f}, {0.9f, 0.3f, front + 2.2f});
    part(scene, truck, "Cab", "Player", {0.0f, 2.4f, front - 0.1f}, {2.45f, 2.5f, 2.4f});

    axle(scene, truck, "FrontAxle", front, 1.0f, kMassKg * frontShare).steered = true;
    // The rear axle is sized for a coupled, loaded trailer even when the truck runs alone: 2800 kg
    // of its own plus 5300 kg from the kingpin is 8100 kg. The handbrake force below follows from
    // the same figure, about 27.8 kN for each half of the axle.
    const float rearLoad = kMassKg * (1.0f - frontShare) + kLoadedKingpin;
    VehicleAxle& rear = axle(scene, truck, "RearAxle", 0.0f, 0.95f, rearLoad);
    rear.driven = true;
    rear.handbrake = true;
    rear.handbrakeForce = kParkingShare * rearLoad * 0.5f * kG;

    auto& controller = truck.addComponent<VehicleController>();
    controller.powerHp = 200.0f;
    controller.torqueNm = 1100.0f;
    auto& hitch = truck.addComponent<TrailerHitch>();
    // The height of 1.25 m is repeated in the trailer's attach zone and in the offset used when
    // coupling, so the three must change together.
    hitch.couplingPoint = {0.0f, 1.25f, 0.3f};
    hitch.attachDistance = 1.5f;
    part(scene, truck, "Hitch", "trailerHitch", hitch.couplingPoint, {1.2f, 0.6f, 1.2f}, true);
    truck.addComponent<FuelTank>().fullLoadBurn = 45.0f;
    // These three aids are present but start switched off; a test that wants one has to enable it.
    for (Component* m : {static_cast<Component*>(&truck.addComponent<AntiLockBrakes>()),
                         static_cast<Component*>(&truck.addComponent<TractionControl>()),
                         static_cast<Component*>(&truck.addComponent<SpeedLimiter>())})
        m->setEnabled(false);
    truck.addComponent<VehicleLights>();

    auto& cameras = truck.addComponent<VehicleCameras>();
    GameObject& cabin = scene.createObject("CabinCamera", &truck);
    cabin.transform().setLocalPosition({-0.5f, 2.6f, front + 0.3f});
    GameObject& chase = scene.createObject("ChaseCamera", &truck);
    chase.transform().setLocalPosition({0.0f, 5.0f, -12.0f});
    // The two lists run in parallel: entry i of the second tells whether camera i is inside the
    // cab, so their order and length must match.
    cameras.cameras = {&chase, &cabin};
    cameras.inside = {false, true};
    scene.releaseLifecycle();
    return truck;
}

GameObject& CodeRigBuilder::buildTrailer(Scene& scene, int trailer, const glm::vec3& position, float yawDegrees,
                                         float massKg) {
    // Out-of-range numbers fall back to the nearest model: -1 builds trailer 0 and 7 builds
    // trailer 1.
    const int index = std::clamp(trailer, 0, 1);
    const TrailerShape& model = kTrailers[index];
    scene.holdLifecycle();
    GameObject& o = scene.createObject("Trailer" + std::to_string(index));
    o.setTag("Trailer");
    o.transform().setPosition(position);
    o.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});

    // Zero or a negative mass selects the model's empty mass. Only the body's mass depends on
    // this; the axles below stay tuned for a full load.
    const float mass = massKg > 0.0f ? massKg : model.emptyMassKg;
    // The load sits a little ahead of the axles: about 40 % of it on the kingpin.
    const float comZ = -model.kingpinToAxles * 0.6f;
    auto& body = o.addComponent<RigidBody>();
    body.setMass(mass);
    body.setCenterOfMass({0.0f, 2.0f, comZ});

    const float deckFront = 1.2f;
    part(scene, o, "Deck", "Trailer", {0.0f, 2.625f, deckFront - model.length * 0.5f}, {2.5f, 2.75f, model.length});
    // The legs reach from 0.03 m above the trailer's origin up to 1.25 m, where the underside of
    // the deck begins.
    GameObject& legs = part(scene, o, "LandingGear", "Trailer", {0.0f, 0.64f, -1.5f}, {2.2f, 1.22f, 0.3f});
    part(scene, o, "AttachZone", "Trailer", {0.0f, 1.25f, 0.0f}, {3.0f, 2.0f, 3.0f}, true);

    // Axles sized for a full load: 13.5 t less the kingpin's share.
    const float axleGroupLoad = 13500.0f - kLoadedKingpin;
    const float spacing = 1.3f;
    for (int i = 0; i < model.axles; ++i) {
        // Offsets are centred on the axle group: two axles get -0.65 and 0.65 m, three get -1.3, 0
        // and 1.3 m. Since the offset is subtracted, Axle1 is the foremost; on trailer 0 the axles
        // stand at z = -7.15 and -8.45.
        const float offset = (static_cast<float>(i) - 0.5f * static_cast<float>(model.axles - 1)) * spacing;
        const std::string name = "Axle" + std::to_string(i + 1);
        axle(scene, o, name.c_str(), -model.kingpinToAxles - offset, 0.95f, axleGroupLoad / static_cast<float>(model.axles));
    }
    auto& vehicle = o.addComponent<TrailerVehicle>();
    vehicle.index = index;
    vehicle.landingGear = legs.getComponent<BoxCollider>();
    o.addComponent<AntiLockBrakes>().setEnabled(false);  // switched on when coupled
    scene.releaseLifecycle();
    return o;
}

TrailerVehicle& CodeRigBuilder::buildCoupledTrailer(Scene& scene, GameObject& truck, int trailer, float massKg) {
    auto* hitch = truck.getComponent<TrailerHitch>();
    const glm::vec3 kingpinAt = truck.transform().transformPoint(hitch->couplingPoint);
    const float yaw = truck.transform().eulerAngles().y;
    // Steps down from the coupling point along the truck's own up axis, because the trailer's
    // origin is 1.25 m below its kingpin. A level truck at the world origin with yaw 0 thus gets
    // its trailer at (0, 0, 0.3).
    const glm::vec3 pos = kingpinAt - truck.transform().up() * 1.25f;
    GameObject& o = buildTrailer(scene, trailer, pos, yaw, massKg);
    // The yaw given to the builder leaves out pitch and roll. Taking over the whole rotation turns
    // the trailer about its origin and brings the kingpin onto the coupling point, so it has to
    // come before coupling.
    o.transform().setRotation(truck.transform().rotation());  // on a slope too
    auto& vehicle = *o.getComponent<TrailerVehicle>();
    hitch->couple();
    return vehicle;
}

GameObject& CodeRigBuilder::buildCar(Scene& scene, const glm::vec3& position, float yawDegrees) {
    scene.holdLifecycle();
    GameObject& car = scene.createObject("Car");
    car.setTag("AI");
    car.transform().setPosition(position);
    car.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    constexpr float kMass = 1300.0f;
    constexpr float kWheelbase = 2.7f;
    auto& body = car.addComponent<RigidBody>();
    body.setMass(kMass);
    body.setCenterOfMass({0.0f, 0.6f, kWheelbase * 0.45f});
    part(scene, car, "Body", "AI", {0.0f, 0.95f, kWheelbase * 0.5f}, {1.8f, 0.9f, 4.4f});
    axle(scene, car, "FrontAxle", kWheelbase, 0.78f, kMass * 0.55f).steered = true;
    VehicleAxle& rear = axle(scene, car, "RearAxle", 0.0f, 0.78f, kMass * 0.45f);
    rear.driven = true;
    rear.handbrake = true;
    // Based on the car's own rear load of 585 kg, with no kingpin share: about 2.0 kN for each
    // half of the axle.
    rear.handbrakeForce = kParkingShare * kMass * 0.45f * 0.5f * kG;
    auto& controller = car.addComponent<VehicleController>();
    controller.powerHp = 120.0f;
    controller.torqueNm = 250.0f;
    controller.idleRpm = 800.0f;
    controller.maxRpm = 5500.0f;
    controller.gearRatios = {3.6f, 2.1f, 1.4f, 1.0f, 0.8f};
    controller.reverseRatios = {3.4f};
    controller.finalDrive = 4.1f;
    scene.releaseLifecycle();
    return car;
}

}  // namespace bh::test
