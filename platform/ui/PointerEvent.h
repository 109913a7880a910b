#pragma once
// One finger's (or the mouse's) step, as the EventSystem hands it to a control.

#include <glm/glm.hpp>

namespace bh {

class Canvas;

struct PointerEvent {
    int fingerId = 0;
    // Pixels, origin at the top left of the screen, y down.
    glm::vec2 screenPosition{0.0f};
    // Canvas units of the canvas the press began on (origin lower left, y up).
    glm::vec2 position{0.0f};
    // Where this finger went down, in the same units.
    glm::vec2 pressPosition{0.0f};
    // Movement since this finger's previous event, in the same units.
    glm::vec2 delta{0.0f};
    Canvas* canvas = nullptr;
    // On an up: the finger was lost (cancelled), and no click follows.
    bool cancelled = false;
};

}  // namespace bh
