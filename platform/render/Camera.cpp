/*
 * Turns a camera's settings and its object's transform into matrices and pixel rectangles, and
 * picks a scene's main camera. worldToScreenPoint chains the other conversions: the pixel viewport
 * gives the aspect, then the view and projection matrices are applied. onEnable puts the camera
 * into the scene's RenderWorld and onDisable takes it out, and main searches that list alone.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace bh {

namespace {
// Ids start at 1, which leaves 0 free to mean "not kept" in CameraView::keptId. Cameras and
// reserveId draw from this one counter, so their ids cannot collide.
std::uint64_t nextCameraId() {
    static std::uint64_t last = 0;  // cameras are made on the main thread
    return ++last;
}
}  // namespace

Camera::Camera() : id_(nextCameraId()) {}

std::uint64_t Camera::reserveId() { return nextCameraId(); }

void Camera::setResolutionScale(float scale) { resolutionScale_ = std::clamp(scale, 0.1f, 1.0f); }

bool Camera::keepsPicture() const {
    return (resolutionScale_ < 1.0f || updateInterval_ > 1) && (clear_ == CameraClear::Sky || clear_ == CameraClear::Color);
}

glm::mat4 Camera::viewMatrix() const {
    // Scale would skew the view: only position and rotation count.
    const Transform& t = transform();
    glm::mat4 world = glm::mat4_cast(t.rotation());
    world[3] = glm::vec4(t.position(), 1.0f);
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // The world is left-handed with +z forward, so the view looks down +z.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), std::max(aspect, 1e-4f), near_, far_);
}

glm::ivec4 Camera::pixelViewport(const glm::ivec2& size) const {
    const float x0 = std::clamp(viewport_.x, 0.0f, 1.0f), y0 = std::clamp(viewport_.y, 0.0f, 1.0f);
    const float x1 = std::clamp(viewport_.x + viewport_.z, 0.0f, 1.0f);
    const float y1 = std::clamp(viewport_.y + viewport_.w, 0.0f, 1.0f);
    // The edges are rounded, not the width, so viewports that share an edge meet without a gap or
    // overlap. On a target 101 pixels wide, the halves split at 50.5, which rounds to 51: the left
    // one is 51 wide and the right one 50.
    const int px0 = static_cast<int>(std::lround(x0 * static_cast<float>(size.x)));
    const int py0 = static_cast<int>(std::lround(y0 * static_cast<float>(size.y)));
    const int px1 = static_cast<int>(std::lround(x1 * static_cast<float>(size.x)));
    const int py1 = static_cast<int>(std::lround(y1 * static_cast<float>(size.y)));
    return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, const glm::ivec2& targetSize) const {
    const glm::ivec4 vp = pixelViewport(targetSize);
    const float aspect = vp.w > 0 ? static_cast<float>(vp.z) / static_cast<float>(vp.w) : 1.0f;
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect) * eye;
    // Keeps the division finite for a point in the camera's own plane. A negative w stays
    // negative, so points behind the camera come out mirrored; callers tell them by a negative z
    // in the result.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    const float x = static_cast<float>(vp.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(vp.z);
    const float yUp = static_cast<float>(vp.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(vp.w);
    return {x, static_cast<float>(targetSize.y) - yUp, eye.z};
}

Camera* Camera::main(const Scene& scene) {
    const RenderWorld* w = RenderWorld::find(scene);
    if (!w) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : w->cameras())
        if (c->gameObject().tag() == "MainCamera") return c;
    // With equal depths the strict comparison keeps the camera that comes first in the list.
    for (Camera* c : w->cameras())
        if (!c->targetTexture() && (!best || c->depth() < best->depth())) best = c;
    return best;
}

void Camera::onEnable() { RenderWorld::of(scene()).add(*this); }

void Camera::onDisable() {
    if (auto* w = RenderWorld::find(scene())) w->remove(*this);
}

}  // namespace bh
