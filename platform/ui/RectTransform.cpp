/*
 * Turns anchors, pivot, offset and size into a Frame that maps a rect's own space to canvas space.
 * A frame is built from the parent's frame, so a query climbs recursively to the canvas and comes
 * back down, combining scales and origins on the way. Nothing is cached: a changed field here or
 * in a parent shows in the next query, and each query pays for the climb. The world setters run
 * the same mapping backwards and store the result in anchoredPosition.
 */
#include "platform/ui/RectTransform.h"


#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace bh {

void RectTransform::describe(ComponentType<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
}

// The first ancestor with a Canvas or a RectTransform ends the loop; a RectTransform's own frame()
// then continues the climb. A canvas frame has no offset and unit scale, so its local points are
// already canvas points.
RectTransform::Frame RectTransform::parentFrame(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const GameObject& p = t->gameObject();
        if (const Canvas* c = p.getComponent<Canvas>()) return Frame{{0.0f, 0.0f}, {1.0f, 1.0f}, c->rect()};
        if (const RectTransform* r = p.getComponent<RectTransform>()) return r->frame();
    }
    // Outside any canvas: lay out against the reference screen so the numbers still mean something.
    return Frame{{0.0f, 0.0f}, {1.0f, 1.0f}, Rect{{0.0f, 0.0f}, {1920.0f, 1080.0f}}};
}

// The pivot picks a point within the anchors' span: in a parent from 0 to 1000, anchors 0.25 and
// 0.75 span 250 to 750, and a pivot of 0.5 gives 500.
glm::vec2 RectTransform::anchorReference(const Frame& parent) const {
    const glm::vec2 psize = parent.local.size();
    const glm::vec2 aMin = parent.local.min + anchorMin_ * psize;
    const glm::vec2 aMax = parent.local.min + anchorMax_ * psize;
    return aMin + (aMax - aMin) * pivot_;
}

RectTransform::Frame RectTransform::frame() const {
    // The canvas's own rect is the screen, whatever its fields say.
    if (const Canvas* c = gameObject().getComponent<Canvas>()) return Frame{{0.0f, 0.0f}, {1.0f, 1.0f}, c->rect()};
    return frameIn(parentFrame(gameObject()));
}

RectTransform::Frame RectTransform::frameIn(const Frame& parent) const {
    // With that span of 500, a sizeDelta of -20 gives a size of 480. When the two anchors
    // coincide, the span is zero and sizeDelta is the whole size.
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.local.size() + sizeDelta_;
    const glm::vec2 pivotInParent = anchorReference(parent) + anchoredPosition_;
    const glm::vec2 scale{transform().localScale().x, transform().localScale().y};
    Frame f;
    // The parent's scale moves the pivot point, but this object's own scale does not, which is
    // what makes it scale about its pivot.
    f.origin = parent.origin + parent.scale * pivotInParent;
    f.scale = parent.scale * scale;
    f.local = Rect{-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
    return f;
}

Rect RectTransform::localRect() const { return frame().local; }

Rect RectTransform::canvasRect() const { return frame().canvasRect(); }

Rect RectTransform::Frame::canvasRect() const {
    const glm::vec2 a = origin + scale * local.min;
    const glm::vec2 b = origin + scale * local.max;
    // A negative scale mirrors the rect; it still covers the same area.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

glm::vec2 RectTransform::worldOrigin() const {
    const Canvas* canvas = Canvas::of(gameObject());
    // The canvas gives its world origin as a fraction of its size: 0.5 on a width of 1920 lies at
    // 960.
    return canvas ? canvas->worldOrigin() * canvas->size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::worldPosition() const { return frame().origin - worldOrigin(); }

void RectTransform::setWorldAxis(int axis, float value) {
    // A canvas's frame ignores its own fields, so a new anchoredPosition would move nothing.
    if (gameObject().getComponent<Canvas>()) return;
    const Frame parent = parentFrame(gameObject());
    // Under a parent scaled to nothing every position is the same one: keep what we have.
    if (parent.scale[axis] == 0.0f) return;
    // Solves frameIn's origin formula for the point in the parent. With a world value of 100, a
    // world origin at 960, a parent origin of 0 and a scale of 2, it is 530; an anchor reference
    // of 500 then leaves an anchoredPosition of 30.
    const float pivotInParent = (value + worldOrigin()[axis] - parent.origin[axis]) / parent.scale[axis];
    anchoredPosition_[axis] = pivotInParent - anchorReference(parent)[axis];
}

void RectTransform::setWorldPosition(const glm::vec2& world) {
    setWorldAxis(0, world.x);
    setWorldAxis(1, world.y);
}

void RectTransform::setWorldX(float x) { setWorldAxis(0, x); }
void RectTransform::setWorldY(float y) { setWorldAxis(1, y); }

glm::vec2 RectTransform::canvasToLocal(const glm::vec2& canvasPoint) const {
    const Frame f = frame();
    const glm::vec2 d = canvasPoint - f.origin;
    // An axis scaled to zero cannot be inverted, so it reports the pivot instead of dividing by
    // zero.
    return {f.scale.x != 0.0f ? d.x / f.scale.x : 0.0f, f.scale.y != 0.0f ? d.y / f.scale.y : 0.0f};
}

}  // namespace bh
