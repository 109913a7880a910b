#pragma once
// Where a piece of interface sits, relative to its parent's rect: anchors (0..1 of the parent
// rect), a pivot (0..1 of its own rect), the pivot's offset from the anchors and the size beyond
// the anchors' span. The parent is the nearest RectTransform above it, or the canvas for a
// root; objects without one in between are passed through. The object's Transform localScale
// (x, y) scales the rect about the pivot, and so do the scales of the parents above it; rotation
// is not taken into account.
//
// "World" here is canvas space: canvas units, origin at the canvas's lower left, y up.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;

class RectTransform : public Component {
public:
    static void describe(ComponentType<RectTransform>& t);

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(const glm::vec2& a) { anchorMin_ = a; }
    void setAnchorMax(const glm::vec2& a) { anchorMax_ = a; }
    void setAnchors(const glm::vec2& min, const glm::vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setPivot(const glm::vec2& p) { pivot_ = p; }
    void setAnchoredPosition(const glm::vec2& p) { anchoredPosition_ = p; }
    void setSizeDelta(const glm::vec2& s) { sizeDelta_ = s; }

    // One axis at a time, for tweens.
    float anchoredX() const { return anchoredPosition_.x; }
    float anchoredY() const { return anchoredPosition_.y; }
    void setAnchoredX(float x) { anchoredPosition_.x = x; }
    void setAnchoredY(float y) { anchoredPosition_.y = y; }

    // The rect in its own space (pivot at the origin), before any scale.
    Rect localRect() const;
    glm::vec2 size() const { return localRect().size(); }
    // The rect in canvas space, after the scales of this object and its parents.
    Rect canvasRect() const;

    // The pivot in the interface's world space: canvas units from the canvas's world origin (its
    // lower left corner unless the canvas says otherwise). Setting it computes the
    // anchoredPosition that puts it there.
    glm::vec2 worldPosition() const;
    void setWorldPosition(const glm::vec2& world);
    float worldX() const { return worldPosition().x; }
    float worldY() const { return worldPosition().y; }
    void setWorldX(float x);
    void setWorldY(float y);

    // A canvas point in this rect's own space (pivot at the origin, unscaled).
    glm::vec2 canvasToLocal(const glm::vec2& canvasPoint) const;

    // Where a rect sits in canvas space: canvas point = origin + scale * local point.
    struct Frame {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
        Rect local;
        // The local rect in canvas space (a mirroring scale still covers the same area).
        Rect canvasRect() const;
    };
    Frame frame() const;
    // This rect's frame under a parent with frame `parent`, for walks down the tree that lay
    // out as they go (drawing); frame() is this with the real parent's frame.
    Frame frameIn(const Frame& parent) const;

private:
    static Frame parentFrame(const GameObject& object);
    // The parent-space point the anchoredPosition is measured from.
    glm::vec2 anchorReference(const Frame& parent) const;
    void setWorldAxis(int axis, float value);
    // Where the world origin lies in canvas space, by this rect's canvas.
    glm::vec2 worldOrigin() const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace bh
