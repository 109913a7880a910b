/*
 * Slides two pictures of a loading panel to fixed world x positions with tweens. Enabling the
 * panel starts a routine that moves the truck at once and the driver a little later, so the slides
 * replay on each showing.
 */
#include "game/profile/LoadingScreen.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace bh {

void LoadingScreen::describe(ComponentType<LoadingScreen>& t) {
    t.field("Truck", &LoadingScreen::Truck).required()
        .field("Driver", &LoadingScreen::Driver).required()
        .field("wheel", &LoadingScreen::wheel).required()
        .field("ease", &LoadingScreen::ease);
}

void LoadingScreen::onEnable() { startRoutine(intro()); }

// The first start slides the truck once more; both slides end at the same place.
void LoadingScreen::onStart() { slideTruck(); }

void LoadingScreen::slideTruck() {
    if (Truck) tweenWorldX(runtime().service<Tweens>(), *Truck, kTruckX, kSlideSeconds).ease(ease);
}

Routine LoadingScreen::intro() {
    slideTruck();
    // The slides overlap: the truck moves from 0 to 0.5 s, the driver from 0.25 to 0.75 s.
    co_await wait(0.25f);
    if (Driver) tweenWorldX(runtime().service<Tweens>(), *Driver, kDriverX, kSlideSeconds).ease(ease);
}

}  // namespace bh
