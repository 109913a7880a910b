/*
 * Measures a truck and its coupled trailer from their axles and box colliders and stores the
 * lengths in a plain struct. RigShape::of averages axle positions for the wheelbases and scans box
 * corners for the rear end and width; what it can't measure keeps its default of 0. rearBody and
 * rearEnd lead back to world space and need the same truck object that was measured. The struct
 * holds bare pointers, so it must not be used after the truck or trailer is gone.
 */
#include "game/cameras/RigShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {
namespace {

// Mean z of the axles (steered or not) in the vehicle's own space; false when there are none.
bool axleZ(const WheeledVehicle& vehicle, bool steered, float& z) {
    const Transform& own = vehicle.transform();
    float sum = 0.0f;
    int count = 0;
    for (const VehicleAxle* axle : vehicle.axles()) {
        if (axle->steered != steered) continue;
        // Taken in the body's own space, so the rig's place and heading don't matter. Axles at -1
        // and -2.4 give a mean of -1.7.
        sum += own.inverseTransformPoint(axle->transform().position()).z;
        ++count;
    }
    if (count == 0) return false;
    z = sum / static_cast<float>(count);
    return true;
}

// The rearmost z and the widest |x| of the object's solid boxes, in its own space.
void boxExtent(const GameObject& object, float& rearZ, float& halfWidth) {
    const Transform& own = object.transform();
    float minZ = std::numeric_limits<float>::max();
    float maxX = 0.0f;
    for (const BoxCollider* box : object.getComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger()) continue;
        const glm::vec3 half = box->size() * 0.5f;
        const Transform& at = box->transform();
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of corner pick the signs: 5 is binary 101, giving (+, -, +). All
            // eight corners are needed because a box turned within the body can have its extreme
            // at any of them.
            const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const glm::vec3 local = own.inverseTransformPoint(at.transformPoint(box->center() + half * sign));
            minZ = std::min(minZ, local.z);
            maxX = std::max(maxX, std::abs(local.x));
        }
    }
    // With no solid box found, both outputs keep the values the caller gave them.
    if (minZ == std::numeric_limits<float>::max()) return;
    rearZ = minZ;
    halfWidth = maxX;
}

}  // namespace

const Transform& RigShape::rearBody(const GameObject& truckObject) const {
    return trailer ? trailer->transform() : truckObject.transform();
}

glm::vec3 RigShape::rearEnd(const GameObject& truckObject) const {
    return rearBody(truckObject).transformPoint({0.0f, 0.0f, rearZ});
}

RigShape RigShape::of(const GameObject& truckObject) {
    RigShape rig;
    rig.truck = truckObject.getComponent<VehicleController>();
    const TrailerHitch* hitch = truckObject.getComponent<TrailerHitch>();
    rig.trailer = hitch ? hitch->trailer() : nullptr;
    if (rig.truck) {
        float front = 0.0f, rear = 0.0f;
        // Needs both kinds of axle. With front 3.5, rear -1 and a coupling point at -0.6, the
        // wheelbase is 4.5 and hitchAhead 0.4.
        if (axleZ(*rig.truck, true, front) && axleZ(*rig.truck, false, rear)) {
            rig.wheelbase = front - rear;
            if (hitch) rig.hitchAhead = hitch->couplingPoint.z - rear;
        }
    }
    if (rig.trailer) {
        float axles = 0.0f;
        if (axleZ(*rig.trailer, false, axles)) rig.trailerWheelbase = rig.trailer->kingpin.z - axles;
        boxExtent(rig.trailer->gameObject(), rig.rearZ, rig.halfWidth);
        // Kingpin minus wheelbase is the axle position again: 4 - 7 = -3, and a rear end at -5
        // leaves 2 of overhang. Boxes ending ahead of the axles give 0.
        rig.rearOverhang = std::max(0.0f, (rig.trailer->kingpin.z - rig.trailerWheelbase) - rig.rearZ);
    } else {
        boxExtent(truckObject, rig.rearZ, rig.halfWidth);
    }
    return rig;
}

}  // namespace bh
