#include "platform/ui/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/DrivingControls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bh {

namespace {

// Inside this share of the wheel's radius the finger's direction jumps about too much to steer by.
constexpr float kDeadRadius = 0.1f;

}  // namespace

void SteeringWheel::describe(ComponentType<SteeringWheel>& t) {
    t.field("interactable", &SteeringWheel::interactable_)
        .field("targetGraphic", &SteeringWheel::targetGraphic_)
        .field("normalColor", &SteeringWheel::normalColor_)
        .field("pressedColor", &SteeringWheel::pressedColor_)
        .field("disabledColor", &SteeringWheel::disabledColor_)
        .field("maxAngle", &SteeringWheel::maxAngle_)
        .field("releaseSpeed", &SteeringWheel::releaseSpeed_)
        .field("picture", &SteeringWheel::picture_)
        .op("setInteractable", &SteeringWheel::setInteractable);
}

void SteeringWheel::setMaxAngle(float degrees) {
    maxAngle_ = std::max(degrees, 1.0f);
    setAngle(angle_);
}

float SteeringWheel::value() const { return maxAngle_ > 0.0f ? std::clamp(angle_ / maxAngle_, -1.0f, 1.0f) : 0.0f; }

Graphic* SteeringWheel::picture() const {
    if (picture_) return pictureLife_.expired() ? nullptr : picture_;
    return gameObject().getComponent<Image>();
}

void SteeringWheel::setPicture(Graphic* picture) {
    picture_ = picture;
    pictureLife_ = picture ? picture->lifetime() : std::weak_ptr<const void>{};
    showAndPublish();
}

void SteeringWheel::onCreate() {
    Selectable::onCreate();
    // References from the scene file are resolved by now.
    pictureLife_ = picture_ ? picture_->lifetime() : std::weak_ptr<const void>{};
    maxAngle_ = std::max(maxAngle_, 1.0f);
    showAndPublish();
}

void SteeringWheel::setAngle(float degrees) {
    angle_ = std::clamp(degrees, -maxAngle_, maxAngle_);
    showAndPublish();
}

void SteeringWheel::showAndPublish() {
    if (Graphic* g = picture()) {
        // Clockwise on screen is a negative turn about z in the canvas's y-up frame.
        g->transform().setLocalRotation(glm::angleAxis(glm::radians(-angle_), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    if (auto* controls = runtime().services().find<DrivingControls>()) controls->wheel = value();
}

std::optional<float> SteeringWheel::fingerAngle(const PointerEvent& e) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return std::nullopt;
    const Rect r = rt->canvasRect();
    const glm::vec2 d = e.position - r.center();
    const float radius = 0.5f * std::min(r.width(), r.height());
    if (glm::length(d) <= kDeadRadius * radius) return std::nullopt;
    return glm::degrees(std::atan2(d.y, d.x));
}

void SteeringWheel::pressStarted(const PointerEvent& e) {
    if (finger_) return;
    finger_ = e.fingerId;
    lastFingerAngle_ = fingerAngle(e);
}

void SteeringWheel::dragged(const PointerEvent& e) {
    if (finger_ != e.fingerId) return;
    const std::optional<float> now = fingerAngle(e);
    if (!now) return;
    // Turning by the change of direction (not to the absolute direction) lets the wheel go past
    // half a turn and keeps it from jumping when the finger lands off its top.
    if (lastFingerAngle_) setAngle(angle_ - wrapDegrees180(*now - *lastFingerAngle_));
    lastFingerAngle_ = now;
}

void SteeringWheel::pressEnded(const PointerEvent& e) {
    if (finger_ == e.fingerId) release();
}

void SteeringWheel::release() {
    finger_.reset();
    lastFingerAngle_.reset();
}

void SteeringWheel::onUpdate() {
    Selectable::onUpdate();
    // A hold lost without an up (the wheel made non-interactable) lets go as well.
    if (finger_ && !isPressed()) release();
    if (!finger_ && angle_ != 0.0f) {
        const float step = releaseSpeed_ * runtime().time().unscaledDeltaTime();
        setAngle(std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_));
    }
    // The keys or a pad steering further than the finger show on the picture (not in the value).
    const auto* controls = runtime().services().find<DrivingControls>();
    const float shown = controls ? controls->shownSteer * maxAngle_ : 0.0f;
    if (Graphic* g = picture())
        g->transform().setLocalRotation(glm::angleAxis(glm::radians(-(std::abs(shown) > std::abs(angle_) ? shown : angle_)),
                                                       glm::vec3(0.0f, 0.0f, 1.0f)));
}

void SteeringWheel::onDisable() {
    release();
    // A hidden wheel must not keep the truck turning.
    setAngle(0.0f);
    Selectable::onDisable();
}

}  // namespace bh
