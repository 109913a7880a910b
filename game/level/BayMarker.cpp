/*
 * Points the player at a target bay that is out of view. Each late update asks whether the job
 * currently leads to the bay, projects the bay through the main camera and, when it falls off
 * screen, puts the marker where the ray from the canvas centre meets the inset edge. The two
 * static helpers keep no state between calls, so the geometry and the choice of arrow depend on
 * their arguments alone.
 */
#include "game/level/BayMarker.h"

#include <algorithm>
#include <cmath>

#include "game/level/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bh {

void BayMarker::describe(ComponentType<BayMarker>& t) {
    // The required objects are used below without a null test; arrow may be left out, and then the
    // marker moves without a glyph change.
    t.field("gameManager", &BayMarker::gameManager).required()
        .field("marker", &BayMarker::marker).required()
        .field("arrow", &BayMarker::arrow)
        .field("margin", &BayMarker::margin);
}

bool BayMarker::edgePoint(const Camera& camera, const glm::vec3& world, const glm::vec2& screenPx,
                          const glm::vec2& canvasSize, float inset, glm::vec2& at, glm::vec2& direction) {
    const glm::vec3 p = camera.worldToScreenPoint(world, glm::ivec2(screenPx));
    if (p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= screenPx.x && p.y <= screenPx.y) return false;
    // Screen pixels run down; behind the camera the projection comes out mirrored through the
    // middle, and a bay behind is shown toward the bottom, the way the player would turn to it.
    glm::vec2 d{p.x - screenPx.x * 0.5f, screenPx.y * 0.5f - p.y};
    if (p.z <= 0.0f) {
        d = -d;
        // Pushes at least half a screen height downward, so the arrow for a bay behind never
        // points up.
        d.y = -std::abs(d.y) - screenPx.y * 0.5f;
    }
    const float len = glm::length(d);
    direction = len > 1e-3f ? d / len : glm::vec2(0.0f, -1.0f);
    const glm::vec2 centre = canvasSize * 0.5f;
    const glm::vec2 half = glm::max(centre - glm::vec2(inset), glm::vec2(0.0f));
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f;
    // The nearer side stops the ray. On a 1920 by 1080 canvas with inset 100, half is (860, 440);
    // direction (0.8, 0.6) gives tx 1075 and ty about 733, so the marker stops at about (1547,
    // 980).
    at = centre + direction * std::min(tx, ty);
    return true;
}

std::string BayMarker::arrowFor(const glm::vec2& direction) {
    // Counter-clockwise from the right, as atan2 counts.
    static const char* const kArrows[] = {"\u2192", "\u2197", "\u2191", "\u2196", "\u2190", "\u2199", "\u2193", "\u2198"};
    const float eighths = std::atan2(direction.y, direction.x) / (glm::pi<float>() * 0.25f);
    // The rounded angle runs from -4 to 4, and the double modulo wraps the negatives: straight
    // down is -2, which becomes 6, the down arrow.
    const int i = (static_cast<int>(std::lround(eighths)) % 8 + 8) % 8;
    return kArrows[i];
}

bool BayMarker::shown() const { return marker->activeSelf(); }

void BayMarker::onStart() { marker->setActive(false); }

bool BayMarker::leadsToBay() const {
    if (!gameManager->ParkingRenderer || gameManager->isParked || gameManager->isLevelFinished) return false;
    // The waypoints show once the trailer is coupled; a pickup job leads to its loading bay first.
    const GameObject* waypoints = gameManager->Waypoints;
    if (!waypoints || !waypoints->activeInHierarchy()) return false;
    const Transform* destination = waypoints->transform().find("Destination");
    return !destination || destination->gameObject().activeInHierarchy();
}

void BayMarker::onLateUpdate() {
    const Camera* camera = Camera::main(scene());
    const Canvas* canvas = Canvas::of(gameObject());
    glm::vec2 at{0.0f}, direction{0.0f};
    // leadsToBay comes first because it also makes sure ParkingRenderer is set before its position
    // is read.
    const bool off = leadsToBay() && camera && canvas &&
                     edgePoint(*camera, gameManager->ParkingRenderer->transform().position(), canvas->screenSize(),
                               canvas->size(), margin, at, direction);
    if (marker->activeSelf() != off) marker->setActive(off);
    if (!off) return;
    if (auto* rect = marker->getComponent<RectTransform>()) rect->setAnchoredPosition(at);
    if (arrow) arrow->setText(arrowFor(direction));
}

}  // namespace bh
