/*
 * Copies a grading into the component's separate fields, which grading() puts together again.
 */
#include "platform/render/PostProcessing.h"

namespace bh {

void PostProcessing::setGrading(const ColorGrading& g) {
    exposure_ = g.exposure;
    contrast_ = g.contrast;
    saturation_ = g.saturation;
    tint_ = g.tint;
    vignette_ = g.vignette;
}

}  // namespace bh
