/*
 * Places the chase camera once a frame, after the truck has moved. Touches and the wheel change
 * the orbit angles and the distance, which are clamped before use. Two blends, one for a coupled
 * trailer and one for reverse gear, then shape the distance, the look direction and the pivot. The
 * rotation is set before place() runs, because place() backs the camera away from the pivot along
 * the transform's own forward axis.
 */
#include "game/cameras/CameraCol.h"

#include <algorithm>
#include <cmath>

#include "game/cameras/RigShape.h"
#include "game/cameras/SmoothDamp.h"
#include "game/cameras/TouchLook.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

void CameraCol::describe(ComponentType<CameraCol>& t) {
    t.field("distance", &CameraCol::distance)
        .field("minVerticalAngle", &CameraCol::minVerticalAngle)
        .field("maxVerticalAngle", &CameraCol::maxVerticalAngle)
        .field("minDistance", &CameraCol::minDistance)
        .field("maxDistance", &CameraCol::maxDistance)
        .field("distanceDamping", &CameraCol::distanceDamping)
        .field("m_orbitX", &CameraCol::m_orbitX)
        .field("m_orbitY", &CameraCol::m_orbitY)
        .field("target", &CameraCol::target).required()
        .field("targetOffset", &CameraCol::targetOffset)
        .field("cameraCollisions", &CameraCol::cameraCollisions)
        .field("collisionMask", &CameraCol::collisionMask)
        .field("xSpeed", &CameraCol::xSpeed)
        .field("ySpeed", &CameraCol::ySpeed)
        .field("pinchSpeed", &CameraCol::pinchSpeed)
        .field("wheelZoom", &CameraCol::wheelZoom)
        .field("trailerLift", &CameraCol::trailerLift)
        .field("trailerReach", &CameraCol::trailerReach)
        .field("reversePitch", &CameraCol::reversePitch)
        .field("reverseLift", &CameraCol::reverseLift)
        .field("swingSeconds", &CameraCol::swingSeconds);
}

namespace {

// Moves by at most `step` and stops at the goal without overshooting.
float approach(float value, float goal, float step) {
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

}  // namespace

void CameraCol::onStart() { m_camera = gameObject().getComponent<Camera>(); }

// After every frame hook, so the truck has moved before the camera follows it.
void CameraCol::onLateUpdate() {
    if (!target) return;
    const float dt = runtime().time().deltaTime();
    readTouches(dt);

    // The drag adds to the pitch without a limit, so it is held in range here; m_orbitX is free to
    // go round and round.
    m_orbitY = std::clamp(m_orbitY, minVerticalAngle, maxVerticalAngle);
    distance = std::clamp(distance, minDistance, maxDistance);

    const RigShape rig = RigShape::of(*target);
    const bool reversing = rig.truck && rig.truck->currentGear() < 0;
    // Share of a full swing made this frame: with 0.8 s and a 0.02 s frame it is 0.025, so 40
    // frames. Zero seconds switches at once.
    const float step = swingSeconds > 0.0f ? dt / swingSeconds : 1.0f;
    trailerBlend_ = approach(trailerBlend_, rig.trailer ? 1.0f : 0.0f, step);
    reverseBlend_ = approach(reverseBlend_, reversing ? 1.0f : 0.0f, step);
    const float swing = glm::smoothstep(0.0f, 1.0f, reverseBlend_);
    // The trailer framing fades out as the view swings back, so its extra lift and reach don't add
    // to the reversing view.
    const float framing = trailerBlend_ * (1.0f - swing);

    const float wanted = distance + trailerReach * framing;
    m_orbitDistance += (wanted - m_orbitDistance) * std::clamp(distanceDamping, 0.0f, 1.0f);

    // Forward the view looks along the truck; reversing it turns round to look back along the
    // last body, so the trailer's end and what it backs into fill the middle of the screen.
    const Transform& truck = target->transform();
    const glm::vec3 heading = truck.forward();
    const glm::vec3 rearHeading = rig.rearBody(*target).forward();
    // Headings that point opposite ways cancel out halfway through the blend; the zero vector that
    // leaves would give no direction, so the truck's heading stands in.
    glm::vec3 along = normalizedOrZero(glm::mix(heading, rearHeading, swing));
    if (along == glm::vec3(0.0f)) along = heading;
    const glm::vec3 side = normalizedOrZero(glm::cross(truck.up(), along));
    const float pitch = glm::mix(m_orbitY, reversePitch, swing);
    // Pitch is applied first, about the sideways axis, where a positive angle looks down; the turn
    // about the truck's up axis follows. A full swing adds 180 degrees, so any angle the player
    // has dragged to is kept on top of it.
    _newLookDir = glm::angleAxis(glm::radians(m_orbitX + 180.0f * swing), truck.up()) *
                  (glm::angleAxis(glm::radians(pitch), side) * along);
    // _lookDirVel carries the smoothing's state from frame to frame. A blend that comes out as
    // zero has no direction, so the last rotation stays.
    _lookDir = normalizedOrZero(smoothDamp(_lookDir, _newLookDir, _lookDirVel, kLookSmoothing, dt));
    if (_lookDir != glm::vec3(0.0f)) transform().setRotation(glm::quatLookAtLH(_lookDir, kUp));

    const glm::vec3 forwardPivot = truck.position() + targetOffset + kUp * (trailerLift * framing);
    const glm::vec3 reversePivot = rig.rearEnd(*target) + kUp * reverseLift;
    pivot_ = swing > 0.0f ? glm::mix(forwardPivot, reversePivot, swing) : forwardPivot;
    // Gathered afresh each frame because the trailer can change; bodies that exist are packed to
    // the front, and the count tells place() how many entries hold.
    ownBodies_ = 0;
    for (RigidBody* body : {target->getComponentInChildren<RigidBody>(), rig.trailer ? rig.trailer->body() : nullptr})
        if (body) ignored_[ownBodies_++] = body;

    if (cameraCollisions && m_camera) place();
}

void CameraCol::readTouches(float dt) {
    const Input* input = runtime().services().find<Input>();
    if (!input) return;
    // A one-finger drag takes precedence, so a frame either turns the view or pinches, not both.
    if (const Touch* drag = lookDragTouch(scene(), *input)) {
        m_orbitX += drag->deltaPosition.x * xSpeed * dt;
        m_orbitY -= drag->deltaPosition.y * ySpeed * dt;
    } else if (twoFingerGesture(scene(), *input)) {
        const Touch& a = input->touches()[0];
        const Touch& b = input->touches()[1];
        // Taking off each finger's movement gives the spacing one frame ago. Fingers that spread
        // from 200 to 260 bring the camera nearer: -60 × 0.2 × 2 × dt, or 0.4 m in a 1/60 s frame.
        const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float now = glm::length(a.position - b.position);
        distance += (before - now) * pinchSpeed * dt * 2.0f;
    }
    // A notch away from the player moves in by a tenth of the distance.
    distance -= input->axis("Mouse ScrollWheel") * wheelZoom * distance;
}

void CameraCol::place() {
    Transform& self = transform();
    const glm::vec3 back = -self.forward();
    const float nearClip = m_camera->nearClip();
    // Half the near plane's height plus a 5 cm margin, so the swept sphere covers what the lens
    // would cut into: a near clip of 0.3 and a 60 degree view give about 0.22.
    const float radius = nearClip * std::tan(glm::radians(m_camera->fieldOfView()) * 0.5f) + 0.05f;
    const float reach = m_orbitDistance - nearClip;
    float along = reach;
    RaycastHit hit;
    CastFilter filter;
    filter.layers = static_cast<LayerMask>(collisionMask);
    // The rig's own bodies, the truck's and its trailer's, are not something to hide behind.
    filter.ignore = std::span<RigidBody* const>(ignored_, ownBodies_);
    // The sweep runs from the pivot outward, so the first thing hit is the one nearest the truck,
    // and the camera stops there; with nothing in the way it goes the full reach.
    if (reach > 0.0f && PhysicsWorld::of(scene()).sphereCast(pivot_, radius, back, reach, hit, filter))
        along = hit.distance;
    self.setPosition(pivot_ + back * along);
}

}  // namespace bh
