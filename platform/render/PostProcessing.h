#pragma once
// Colour grading and a vignette over a camera's image. The effect is switched as a whole: by
// this component's enabled flag, and for every camera by GraphicsSettings::postProcessing (the
// settings menu's switch).

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;

struct ColorGrading {
    float exposure = 1.0f;    // multiplies the colour
    float contrast = 1.05f;   // about mid grey
    float saturation = 1.1f;  // 0 grey … 1 unchanged … more: richer
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    float vignette = 0.3f;    // 0 none … 1 dark corners
};

class PostProcessing : public Component {
public:
    static void describe(ComponentType<PostProcessing>& t);
    ColorGrading grading() const { return {exposure_, contrast_, saturation_, tint_, vignette_}; }
    void setGrading(const ColorGrading& g);

private:
    float exposure_ = ColorGrading{}.exposure;
    float contrast_ = ColorGrading{}.contrast;
    float saturation_ = ColorGrading{}.saturation;
    Color tint_ = ColorGrading{}.tint;
    float vignette_ = ColorGrading{}.vignette;
};

}  // namespace bh
