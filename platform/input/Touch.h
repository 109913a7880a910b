#pragma once
// A finger on the screen (the mouse counts as one while its left button is down).

#include <glm/glm.hpp>

namespace bh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // The lowest number free when the finger came down; kept until it lifts.
    int fingerId = 0;
    // Screen pixels, origin at the top left, y down.
    glm::vec2 position{0.0f};
    // Movement since the last frame.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;
};

}  // namespace bh
