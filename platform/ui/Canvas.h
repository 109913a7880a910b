#pragma once
// The root of an interface. Layout happens in canvas units: the reference resolution (1920×1080)
// scaled to the screen by a blend of the width and height ratios (matchWidthOrHeight: 0 follows
// the width, 1 the height; 0.5 by default, a geometric mean, so wide phones and 4:3 tablets both
// keep the layout's proportions roughly), or, in the Expand mode, by the smaller of the two
// ratios, so the canvas is never narrower or lower than the reference and a layout made for it
// fits every shape (the extra room goes to the anchors). Canvas space has its origin at the
// lower left, y up.
// Screen space is pixels with the origin at the top left, y down, as windows and touch
// screens report it.
//
// Canvases are drawn by sort order (lower first), ties in scene order. A Canvas below another
// one is a root of its own: its objects are drawn and hit with its sort order, over the whole
// screen.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;
class Graphic;
class Scene;

enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    static void describe(ComponentType<Canvas>& t);

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    const glm::vec2& referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(const glm::vec2& size) { referenceResolution_ = size; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match) { match_ = match; }
    CanvasScaleMode scaleMode() const { return mode_; }
    void setScaleMode(CanvasScaleMode mode) { mode_ = mode; }

    // Where the interface's world origin lies on this canvas, as a fraction of its size: (0, 0)
    // the lower left corner (world positions are canvas positions), (0.5, 0.5) the middle, for
    // art laid out around the centre of the screen.
    const glm::vec2& worldOrigin() const { return worldOrigin_; }
    void setWorldOrigin(const glm::vec2& fraction) { worldOrigin_ = fraction; }

    // The window or screen in pixels (1920×1080 until told otherwise).
    void setScreenSize(float widthPx, float heightPx) { screen_ = {widthPx, heightPx}; }
    const glm::vec2& screenSize() const { return screen_; }
    // Pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units.
    glm::vec2 size() const { return screen_ / scaleFactor(); }
    Rect rect() const { return {{0.0f, 0.0f}, size()}; }

    glm::vec2 screenToCanvas(const glm::vec2& screenPx) const;
    glm::vec2 canvasToScreen(const glm::vec2& canvasPoint) const;

    // Enabled graphics on active objects below this canvas, first drawn first (depth first in
    // hierarchy order). Objects of a nested canvas are left to that canvas.
    std::vector<Graphic*> graphicsInDrawOrder() const;

    // The active, enabled canvases of a scene, first drawn first.
    static std::vector<Canvas*> inDrawOrder(const Scene& scene);
    // The canvas an object is laid out in: the nearest Canvas on it or above it.
    static Canvas* of(const GameObject& object);

    // Keep the scene's list of canvases, which inDrawOrder reads.
    void onEnable() override;
    void onDisable() override;

private:
    int sortOrder_ = 0;
    glm::vec2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.5f;
    CanvasScaleMode mode_ = CanvasScaleMode::MatchWidthOrHeight;
    glm::vec2 worldOrigin_{0.0f, 0.0f};
    glm::vec2 screen_{1920.0f, 1080.0f};
};

}  // namespace bh
