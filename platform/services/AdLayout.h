#pragma once
// Small builders shared by the ad overlay and the banner: a canvas of their own above the
// game's interface, and boxes laid out on it.

#include <string>

#include <glm/glm.hpp>

namespace bh {

class GameObject;
class RectTransform;
class Scene;

namespace ad_layout {

// Above every canvas the game's scenes use; the full-screen ad sits above the banner.
inline constexpr int kBannerSortOrder = 30000;
inline constexpr int kOverlaySortOrder = 31000;

struct Box {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

// A root object with a Canvas at `sortOrder`, as large as the screen the game's canvases know.
// A scene without an EventSystem gets one on it, so its buttons can be pressed.
GameObject& makeCanvas(Scene& scene, const std::string& name, int sortOrder);
// A child with a RectTransform placed as `box` says.
GameObject& makeBox(GameObject& parent, const std::string& name, const Box& box);
// Stretched over the whole of its parent.
inline Box fill() { return Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

}  // namespace ad_layout
}  // namespace bh
