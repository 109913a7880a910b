#pragma once
// A picture: a sprite by name (content/sprites/<name>.png; a plain colour without one), tinted by
// its colour, optionally filled only in part (a progress bar, a cool-down ring), with rounded
// corners for panels. Turning its object about z turns the picture about its pivot when drawn
// (a steering wheel); layout and hits ignore the turn.

#include <algorithm>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace bh {

template <class C>
class ComponentType;

// How fillAmount cuts the picture: not at all, from the left, from the bottom, or clockwise
// from the top.
enum class ImageFill { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    static void describe(ComponentType<Image>& t);

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
    ImageFill fillMethod() const { return fillMethod_; }
    void setFillMethod(ImageFill method) { fillMethod_ = method; }
    float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
    void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }
    // Radius of the rounded corners in canvas units; 0 for square ones.
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius) { cornerRadius_ = radius < 0.0f ? 0.0f : radius; }

    // The part of the rect a horizontal or vertical fill shows, in canvas space; the whole rect
    // for the other methods (a radial fill is cut when drawn).
    Rect filledCanvasRect() const;
    // The same cut of a given whole rect.
    Rect filledPart(const Rect& whole) const;

private:
    std::string sprite_;
    ImageFill fillMethod_ = ImageFill::None;
    float fillAmount_ = 1.0f;
    float cornerRadius_ = 0.0f;
};

}  // namespace bh
