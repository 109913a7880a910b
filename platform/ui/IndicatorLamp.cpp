/*
 * Paints an image in one of two colours according to a flag, once at start and again on each
 * SetLit.
 */
#include "platform/ui/IndicatorLamp.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace bh {

void IndicatorLamp::describe(ComponentType<IndicatorLamp>& t) {
    t.field("image", &IndicatorLamp::image)
        .field("offColor", &IndicatorLamp::offColor)
        .field("onColor", &IndicatorLamp::onColor)
        .field("lit", &IndicatorLamp::lit)
        .op("SetLit", &IndicatorLamp::SetLit);
}

void IndicatorLamp::SetLit(bool on) {
    lit = on;
    apply();
}

void IndicatorLamp::onStart() { apply(); }

void IndicatorLamp::apply() {
    // An unset image is looked up and kept; without one, lit still changes but nothing is painted.
    if (!image) image = gameObject().getComponent<Image>();
    if (image) image->setColor(lit ? onColor : offColor);
}

}  // namespace bh
