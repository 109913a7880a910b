#pragma once
// The HUD's pointer to the target bay: while the job leads there and the bay is off screen, a
// marker at the screen's edge on the way from the middle toward it, its arrow turned that way.
// Hidden while the bay is on screen, and for good once the trailer is parked or the job is done.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Camera;
class GameManager;
class GameObject;
class Text;

class BayMarker : public Component {
public:
    static void describe(ComponentType<BayMarker>& t);

    GameManager* gameManager = nullptr;  // its ParkingRenderer is the bay, its Waypoints the job's lead
    GameObject* marker = nullptr;        // shown and moved to the edge
    Text* arrow = nullptr;               // an arrow glyph toward the bay
    float margin = 100.0f;               // canvas units from the screen's edge to the marker's middle

    // Where `world` lies seen through `camera` on a screen of `screenPx`: false when on screen,
    // else true with the edge point (canvas units from the lower left, inset by `inset`) and the
    // direction toward it (unit, y up).
    static bool edgePoint(const Camera& camera, const glm::vec3& world, const glm::vec2& screenPx,
                          const glm::vec2& canvasSize, float inset, glm::vec2& at, glm::vec2& direction);
    // The arrow of the eight that is nearest `direction` (y up).
    static std::string arrowFor(const glm::vec2& direction);

    bool shown() const;

    void onStart() override;
    void onLateUpdate() override;

private:
    bool leadsToBay() const;
};

}  // namespace bh
