/*
 * Moves a camera around a target in one of two ways, chosen each frame by canDrag. freeOrbit
 * builds the pose from the angles x and y, which a single finger changes; fixedView takes it from
 * a table row picked by curCustomizeMode. Both blend the present position and rotation toward the
 * wanted ones. They share x and y: the fixed view overwrites them on each frame it runs, so a
 * later free orbit starts from the angles that view left.
 */
#include "game/cameras/CameraMove.h"

#include <algorithm>
#include <array>

#include "game/cameras/CameraMain.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiInput.h"

namespace bh {

namespace {

// The fixed customization views: the angles they leave for the free orbit, the view's rotation
// (pitch, yaw), the offset in the view's axes and the point it is measured from above the target.
struct ShowroomView {
    glm::vec2 orbit;
    glm::vec2 rotation;
    glm::vec3 offset;
    glm::vec3 base;
    // When true, the z of offset is replaced by minus the camera's distance, so the z in the table
    // row has no effect.
    bool offsetUsesDistance;
};

// The row number is the value of curCustomizeMode, so reordering rows changes which view a number
// picks. Raising kViewCount without adding rows would leave zero-filled views at the end.
const std::array<ShowroomView, CameraMove::kViewCount> kViews{{
    {{-25.0f, 0.0f}, {0.0f, -25.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 2.0f, 0.0f}, true},
    {{0.0f, 0.0f}, {0.0f, -52.0f}, {0.0f, -1.0f, -10.0f}, {1.0f, 3.0f, -3.0f}, false},
    {{0.0f, 0.0f}, {0.0f, -52.0f}, {1.0f, -2.5f, -4.0f}, {1.0f, 3.0f, -3.0f}, false},
    {{0.0f, 0.0f}, {0.0f, 0.0f}, {-1.0f, -1.5f, -6.0f}, {1.0f, 3.0f, -3.0f}, false},
    {{0.0f, 0.0f}, {15.0f, 0.0f}, {-1.0f, 0.0f, -8.0f}, {1.0f, 3.0f, -3.0f}, false},
}};

}  // namespace

void CameraMove::describe(ComponentType<CameraMove>& t) {
    t.field("target", &CameraMove::target).required()
        .field("distance", &CameraMove::distance)
        .field("cameraSpeed", &CameraMove::cameraSpeed)
        .field("xSpeed", &CameraMove::xSpeed)
        .field("ySpeed", &CameraMove::ySpeed)
        .field("yMinLimit", &CameraMove::yMinLimit)
        .field("yMaxLimit", &CameraMove::yMaxLimit)
        .field("x", &CameraMove::x)
        .field("y", &CameraMove::y)
        .field("canDrag", &CameraMove::canDrag)
        .field("curCustomizeMode", &CameraMove::curCustomizeMode)
        .op("CameraDrag", &CameraMove::CameraDrag)
        .op("CameraCustomize", &CameraMove::CameraCustomize)
        .op("CameraDistance", &CameraMove::CameraDistance);
}

void CameraMove::onLateUpdate() {
    if (!target) return;
    const float dt = runtime().time().deltaTime();
    if (canDrag)
        freeOrbit(dt);
    else
        fixedView(dt);
}

void CameraMove::freeOrbit(float dt) {
    if (!gameObject().getComponent<Camera>()) return;
    if (const Input* input = runtime().services().find<Input>(); input && input->touchCount() == 1) {
        const Touch& touch = input->touches().front();
        const EventSystem* events = EventSystem::find(scene());
        // Three cases block a drag: the finger is on a control now, its press has a control as
        // target, or the mouse hover is over one. With no EventSystem in the scene nothing blocks
        // it.
        const bool overInterface =
            events && (events->isPointerOverControl(touch.fingerId) || events->pressTarget(touch.fingerId) ||
                       events->isPointerOverControl(UiInput::kMouseHover));
        if (touch.phase == TouchPhase::Moved && !overInterface) {
            // Scaled by frame time: with xSpeed 175, a 0.02 s frame and a movement of 10, the yaw
            // changes by 0.7 degrees.
            x += dt * touch.deltaPosition.x * xSpeed * 0.02f;
            y -= dt * touch.deltaPosition.y * ySpeed * 0.02f;
        }
    }
    y = clampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const glm::quat rotation = quatFromEuler({y, x, 0.0f});
    // The pivot is 2 above the target in world axes, while the extra 0.5 is along the view's own
    // up. With both angles 0 and distance 8 the result is the target plus (0, 2.5, -8).
    const glm::vec3 wanted =
        target->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f) + rotation * glm::vec3(0.0f, 0.5f, -distance);
    const float blend = std::clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
    Transform& self = transform();
    self.setPosition(glm::mix(self.position(), wanted, blend));
    glm::quat to = rotation;
    if (glm::dot(self.rotation(), to) < 0.0f) to = -to;  // the short way round
    // The linear blend of two rotations is shorter than unit length, so it must be normalized
    // before use. glm::lerp also needs a factor from 0 to 1, which the clamp on blend guarantees.
    self.setRotation(glm::normalize(glm::lerp(self.rotation(), to, blend)));
}

void CameraMove::fixedView(float dt) {
    // An unknown view number leaves the camera, x and y as they were, and keeps the table index in
    // range.
    if (curCustomizeMode < 0 || curCustomizeMode >= kViewCount) return;
    const ShowroomView& view = kViews[static_cast<std::size_t>(curCustomizeMode)];
    x = view.orbit.x;
    y = view.orbit.y;

    const glm::quat rotation = quatFromEuler({view.rotation.x, view.rotation.y, 0.0f});
    glm::vec3 offset = view.offset;
    if (view.offsetUsesDistance) offset.z = -distance;
    // The base stays in world axes and only the offset is turned. View 3 has no rotation, so it
    // ends at (1, 3, -3) + (-1, -1.5, -6) = (0, 1.5, -9) from the target.
    const glm::vec3 wanted = target->transform().position() + view.base + rotation * offset;

    // Each frame covers a share of the remaining way, so the camera eases into the view.
    const float blend = std::clamp(dt * static_cast<float>(cameraSpeed), 0.0f, 1.0f);
    Transform& self = transform();
    // With cameraSpeed 5, a 0.02 s frame covers a tenth of the remaining way, and a frame of 0.2 s
    // or longer lands on the view at once.
    self.setPosition(glm::mix(self.position(), wanted, blend));
    glm::quat to = rotation;
    if (glm::dot(self.rotation(), to) < 0.0f) to = -to;  // the short way round
    self.setRotation(glm::normalize(glm::lerp(self.rotation(), to, blend)));
}

}  // namespace bh
