/*
 * Keeps a camera parented to the player's truck and points its output at a rectangle of the HUD.
 * The late update drives it: while no live camera exists it tries to make one, then it refreshes
 * the viewport. Enabling and disabling switch the camera's object, and a lifetime token guards
 * each use of the raw pointer to that object.
 */
#include "game/level/MirrorView.h"

#include <string>

#include "game/level/PlayerSpawner.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bh {

void MirrorView::describe(ComponentType<MirrorView>& t) {
    t.field("playerSpawner", &MirrorView::playerSpawner).required()
        .field("glass", &MirrorView::glass).required()
        .field("offset", &MirrorView::offset)
        .field("angles", &MirrorView::angles)
        .field("fieldOfView", &MirrorView::fieldOfView)
        .field("farClip", &MirrorView::farClip)
        .field("depth", &MirrorView::depth)
        .field("resolutionScale", &MirrorView::resolutionScale)
        .field("updateInterval", &MirrorView::updateInterval)
        .field("shadowDistance", &MirrorView::shadowDistance);
}

Camera* MirrorView::camera() const {
    return cameraLife_.expired() || !cameraObject_ ? nullptr : cameraObject_->getComponent<Camera>();
}

// Divides the glass's canvas rectangle by the canvas size: on a 1920 x 1080 canvas, a 384 x 216
// glass at (1440, 810) gives (0.75, 0.75, 0.2, 0.2). Without a rectangle or canvas the result is
// all zeros.
glm::vec4 MirrorView::viewport() const {
    const RectTransform* rect = glass ? glass : gameObject().getComponent<RectTransform>();
    const Canvas* canvas = Canvas::of(gameObject());
    if (!rect || !canvas) return glm::vec4(0.0f);
    const glm::vec2 screen = canvas->size();
    const Rect r = rect->canvasRect();
    return {r.min.x / screen.x, r.min.y / screen.y, r.width() / screen.x, r.height() / screen.y};
}

void MirrorView::onStart() {
    if (!playerSpawner)
        for (const auto& o : scene().objects())
            if (auto* s = o->getComponent<PlayerSpawner>()) {
                playerSpawner = s;
                break;
            }
}

// Does nothing until a live truck exists, so the late update simply tries again. The settings are
// copied once; only the viewport is refreshed later, so changing another field does not reach an
// existing camera.
void MirrorView::makeCamera() {
    GameObject* truck = playerSpawner ? playerSpawner->GetSpawnedTruck() : nullptr;
    if (!truck || truck->isDestroyed()) return;
    // On the truck, so it rides along; its own object, so hiding the mirror only stops it.
    GameObject& o = scene().createObject(gameObject().name() + " camera", truck);
    o.transform().setLocalPosition(offset);
    o.transform().setLocalRotation(quatFromEuler(angles));
    Camera& c = o.addComponent<Camera>();
    c.setFieldOfView(fieldOfView);
    c.setFarClip(farClip);
    c.setDepth(depth);
    c.setViewport(viewport());
    c.setResolutionScale(resolutionScale);
    c.setUpdateInterval(updateInterval);
    c.setShadowDistance(shadowDistance);
    cameraObject_ = &o;
    cameraLife_ = o.lifetime();
}

// Before the first camera is made the token is empty and counts as expired, so this does nothing.
void MirrorView::onEnable() {
    if (!cameraLife_.expired() && cameraObject_) cameraObject_->setActive(true);
}

void MirrorView::onDisable() {
    if (!cameraLife_.expired() && cameraObject_) cameraObject_->setActive(false);
}

void MirrorView::onLateUpdate() {
    // Expired covers both never made and since destroyed, so a lost camera is rebuilt on the
    // spawner's current truck.
    if (cameraLife_.expired()) makeCamera();
    // The screen may have turned or changed size.
    if (Camera* c = camera()) c->setViewport(viewport());
}

}  // namespace bh
