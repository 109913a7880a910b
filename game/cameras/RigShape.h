#pragma once
// What the chase camera and the reversing guide need to know of a truck and the trailer coupled
// to it, read from the rig itself: its axles, its hitch and its solid boxes.

#include <glm/glm.hpp>

namespace bh {

class GameObject;
class Transform;
class TrailerVehicle;
class VehicleController;

struct RigShape {
    const VehicleController* truck = nullptr;  // null: not a truck
    const TrailerVehicle* trailer = nullptr;   // null: no trailer coupled
    float wheelbase = 0.0f;         // m from the truck's rear axles to its steered axle
    float hitchAhead = 0.0f;        // m the coupling point sits ahead of the truck's rear axles
    float trailerWheelbase = 0.0f;  // m from the kingpin back to the trailer's axles
    float rearOverhang = 0.0f;      // m from the trailer's axles back to its end
    float rearZ = 0.0f;             // the rig's rear end along the last body's z (its own space)
    float halfWidth = 0.0f;         // m, half the last body's width

    // The last body of the rig: the trailer when one is coupled, else the truck.
    const Transform& rearBody(const GameObject& truckObject) const;
    // The middle of the rig's rear end at the height of the last body's origin, in the world.
    glm::vec3 rearEnd(const GameObject& truckObject) const;

    static RigShape of(const GameObject& truckObject);
};

}  // namespace bh
