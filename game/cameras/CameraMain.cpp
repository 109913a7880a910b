/*
 * Turns drags and zoom input into a yaw (x), a pitch (y) and a distance, then places the camera
 * that far behind the target along the resulting rotation. onStart takes the two angles from the
 * camera's present rotation, so the first drag carries on from there; onLateUpdate changes them,
 * limits the pitch and only then writes the transform. With no Input service the angles stay as
 * they are, but the camera still follows its target.
 */
#include "game/cameras/CameraMain.h"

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

void CameraMain::describe(ComponentType<CameraMain>& t) {
    t.field("target", &CameraMain::target)
        .field("distance", &CameraMain::distance)
        .field("cameraSpeed", &CameraMain::cameraSpeed)
        .field("xSpeed", &CameraMain::xSpeed)
        .field("ySpeed", &CameraMain::ySpeed)
        .field("pinchSpeed", &CameraMain::pinchSpeed)
        .field("yMinLimit", &CameraMain::yMinLimit)
        .field("yMaxLimit", &CameraMain::yMaxLimit)
        .field("minDistance", &CameraMain::minDistance)
        .field("maxDistance", &CameraMain::maxDistance)
        .field("canDrag", &CameraMain::canDrag);
}

void CameraMain::onStart() {
    const glm::vec3 euler = transform().eulerAngles();
    x = euler.y;
    // Euler angles come back in 0..360; a camera tilted slightly up (350) means -10, not a
    // pitch that the clamp would turn into a view from straight above.
    y = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

void CameraMain::onLateUpdate() {
    if (!canDrag || !target || !gameObject().getComponent<Camera>()) return;
    if (const Input* input = runtime().services().find<Input>()) {
        // The wheel step is a share of the current distance: at 1.0, an axis value of 0.1 gives
        // 1.1. The clamp also takes in what a pinch added on an earlier frame.
        distance = std::clamp(distance + input->axis("Mouse ScrollWheel") * distance, minDistance, maxDistance);

        if (const Touch* drag = lookDragTouch(scene(), *input)) {
            // Per frame, not per second: the menu's drag feel was tuned this way.
            x += drag->deltaPosition.x * xSpeed * 0.02f;
            y -= drag->deltaPosition.y * ySpeed * 0.02f;
        } else if (input->touchCount() >= 2) {
            const Touch& a = input->touches()[0];
            const Touch& b = input->touches()[1];
            const bool moving = a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved;
            if (moving && !touchOnInterface(scene(), a) && !touchOnInterface(scene(), b)) {
                curDist = glm::length(a.position - b.position);
                // Uses the difference of the two movements, so fingers sliding the same way by the
                // same amount give a step of 0.
                const float step = glm::length(a.deltaPosition - b.deltaPosition) * pinchSpeed / 10.0f;
                distance += curDist > lastDist ? step : -step;
                lastDist = curDist;
            }
        }
    }

    // Runs without a drag too, so a starting pitch outside the limits is also brought into range
    // before the rotation is built.
    y = clampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const glm::quat rotation = quatFromEuler({y, x, 0.0f});
    // Backing off along the view's own z keeps the target in the middle: with both angles 0 and
    // distance 1.5, the wanted place is 1.5 behind it on world z.
    const glm::vec3 wanted = target->transform().position() + rotation * glm::vec3(0.0f, 0.0f, -distance);
    Transform& self = transform();
    self.setRotation(rotation);
    self.setPosition(glm::mix(self.position(), wanted, std::clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f)));
}

}  // namespace bh
