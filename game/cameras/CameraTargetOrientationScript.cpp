#include "game/cameras/CameraTargetOrientationScript.h"

#include <algorithm>
#include <cmath>

#include "game/cameras/TouchLook.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace bh {

namespace {

// Directions interpolated by angle, lengths linearly.
glm::vec3 slerpVector(const glm::vec3& a, const glm::vec3& b, float t) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return glm::mix(a, b, t);
    const glm::vec3 da = a / la;
    const glm::vec3 db = b / lb;
    glm::vec3 axis = glm::cross(da, db);
    // atan2 keeps small angles exact where acos of a dot product near 1 does not.
    const float angle = std::atan2(glm::length(axis), glm::dot(da, db));
    glm::vec3 dir = db;
    if (angle > 1e-6f) {
        // Opposite directions: any axis across them will do; prefer the vertical one.
        if (glm::length(axis) < 1e-6f) axis = std::abs(da.y) < 0.99f ? glm::cross(da, kUp) : glm::cross(da, kRight);
        dir = glm::angleAxis(angle * t, glm::normalize(axis)) * da;
    }
    return dir * (la + (lb - la) * t);
}

}  // namespace

void CameraTargetOrientationScript::describe(ComponentType<CameraTargetOrientationScript>& t) {
    t.field("enableRotation", &CameraTargetOrientationScript::enableRotation)
        .field("target", &CameraTargetOrientationScript::target).required()
        .field("_smoothness", &CameraTargetOrientationScript::_smoothness)
        .field("rotationSpeedTouch", &CameraTargetOrientationScript::rotationSpeedTouch)
        .field("zoomSpeedTouch", &CameraTargetOrientationScript::zoomSpeedTouch);
}

void CameraTargetOrientationScript::onStart() {
    if (!target) return;
    const glm::vec3 centre = target->transform().position();
    _cameraOffset = transform().position() - centre;
    transform().lookAt(centre);
}

void CameraTargetOrientationScript::onLateUpdate() {
    if (!target) return;
    const Input* input = runtime().services().find<Input>();
    if (!input) return;
    const glm::vec3 centre = target->transform().position();

    if (enableRotation && input->touchCount() == 1) {
        // A finger that began on a control belongs to that control, not to the turntable.
        if (touchOnInterface(scene(), input->touches().front())) return;
        const float u = std::clamp(input->touches().front().deltaPosition.x, -1.0f, 1.0f);
        const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeedTouch * u), kUp);
        const glm::vec3 wantedOffset = _cameraOffset;
        _cameraOffset = turn * _cameraOffset;
        // Swing about the target, not about the world's origin, so a turntable anywhere in the
        // scene keeps its distance.
        const glm::vec3 current = transform().position() - centre;
        transform().setPosition(centre + slerpVector(current, wantedOffset, _smoothness));
        transform().lookAt(centre);
    } else if (input->touchCount() == 2) {
        Camera* camera = gameObject().getComponent<Camera>();
        if (!camera) return;
        const Touch& a = input->touches()[0];
        const Touch& b = input->touches()[1];
        const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float now = glm::length(a.position - b.position);
        camera->setFieldOfView(
            std::clamp(camera->fieldOfView() + (before - now) * zoomSpeedTouch, kMinFieldOfView, kMaxFieldOfView));
    }
}

}  // namespace bh
