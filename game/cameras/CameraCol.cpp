#include "game/cameras/CameraCol.h"

#include <algorithm>
#include <cmath>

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
        .field("pinchSpeed", &CameraCol::pinchSpeed);
}

void CameraCol::onStart() { m_camera = gameObject().getComponent<Camera>(); }

// After every frame hook, so the truck has moved before the camera follows it.
void CameraCol::onLateUpdate() {
    if (!target) return;
    const float dt = runtime().time().deltaTime();
    readTouches(dt);

    m_orbitY = std::clamp(m_orbitY, minVerticalAngle, maxVerticalAngle);
    distance = std::clamp(distance, minDistance, maxDistance);
    m_orbitDistance += (distance - m_orbitDistance) * std::clamp(distanceDamping, 0.0f, 1.0f);

    const Transform& truck = target->transform();
    const glm::vec3 forward = truck.forward();
    _newLookDir = glm::angleAxis(glm::radians(m_orbitX), truck.up()) *
                  (glm::angleAxis(glm::radians(m_orbitY), truck.right()) * forward);
    _lookDir = normalizedOrZero(smoothDamp(_lookDir, _newLookDir, _lookDirVel, kLookSmoothing, dt));
    if (_lookDir != glm::vec3(0.0f)) transform().setRotation(glm::quatLookAtLH(_lookDir, kUp));

    if (cameraCollisions && m_camera) place();
}

void CameraCol::readTouches(float dt) {
    const Input* input = runtime().services().find<Input>();
    if (!input) return;
    if (const Touch* drag = lookDragTouch(scene(), *input)) {
        m_orbitX += drag->deltaPosition.x * xSpeed * dt;
        m_orbitY -= drag->deltaPosition.y * ySpeed * dt;
    } else if (twoFingerGesture(scene(), *input)) {
        const Touch& a = input->touches()[0];
        const Touch& b = input->touches()[1];
        const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float now = glm::length(a.position - b.position);
        distance += (before - now) * pinchSpeed * dt * 2.0f;
    }
}

void CameraCol::place() {
    Transform& self = transform();
    const glm::vec3 pivot = target->transform().position() + targetOffset;
    const glm::vec3 back = -self.forward();
    const float nearClip = m_camera->nearClip();
    const float radius = nearClip * std::tan(glm::radians(m_camera->fieldOfView()) * 0.5f) + 0.05f;
    const float reach = m_orbitDistance - nearClip;
    float along = reach;
    RaycastHit hit;
    CastFilter filter;
    filter.layers = static_cast<LayerMask>(collisionMask);
    // The truck's own body is not something to hide behind.
    RigidBody* const own[] = {target->getComponentInChildren<RigidBody>()};
    if (own[0]) filter.ignore = own;
    if (reach > 0.0f && PhysicsWorld::of(scene()).sphereCast(pivot, radius, back, reach, hit, filter))
        along = hit.distance;
    self.setPosition(pivot + back * along);
}

}  // namespace bh
