#pragma once
// Something an interface draws (an Image, a Text): a colour, a tint that controls set for their
// pressed and disabled looks, and whether the pointer can hit it.

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { color_.a = alpha; }
    // Multiplied into the colour when drawn; a control's state sets it (pressed, disabled).
    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    // What is drawn: colour × tint, the alpha also times every CanvasGroup above.
    Color effectiveColor() const;
    RectTransform* rectTransform() const;
    // Whether a canvas point lands on it: inside its rect and inside every RectMask above it.
    // Without a RectTransform, never.
    virtual bool hitTest(const glm::vec2& canvasPoint) const;

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget_(raycastTargetByDefault) {}

    Color color_;
    Color tint_;
    bool raycastTarget_;
};

}  // namespace bh
