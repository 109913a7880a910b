/*
 * Runs one coroutine per showing: play resets height and opacity, starts the rise and fade tweens,
 * waits showTime and deactivates the object, and onDisable then stops the tweens.
 */
#include "game/level/MoneyDeductBadge.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace bh {

void MoneyDeductBadge::describe(ComponentType<MoneyDeductBadge>& t) {
    t.field("startY", &MoneyDeductBadge::startY)
        .field("endY", &MoneyDeductBadge::endY)
        .field("riseTime", &MoneyDeductBadge::riseTime)
        .field("showTime", &MoneyDeductBadge::showTime);
}

void MoneyDeductBadge::onEnable() { startRoutine(play()); }

void MoneyDeductBadge::onDisable() {
    rise_.kill();
    fade_.kill();
}

void MoneyDeductBadge::setAlpha(float alpha) {
    // The badge's picture and its label fade together.
    for (Graphic* g : gameObject().getComponentsInChildren<Graphic>()) g->setAlpha(alpha);
}

Routine MoneyDeductBadge::play() {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (rect) rect->setAnchoredY(startY);
    setAlpha(1.0f);
    // Without a Tweens service the badge stays still and opaque but is still hidden after the
    // wait.
    if (auto* tweens = runtime().services().find<Tweens>()) {
        if (rect) rise_ = tweenAnchoredY(*tweens, *rect, endY, riseTime).realTime();
        fade_ = tweens->fromTo<float>([this](float a) { setAlpha(a); }, 1.0f, 0.0f, riseTime)
                    .realTime()
                    .bindTo(lifetime());
    }
    // This wait, not the tweens, ends the showing: with the defaults it is over at 1.5 s, while
    // the tweens are set to 1.8 s.
    co_await waitRealtime(showTime);
    gameObject().setActive(false);
}

}  // namespace bh
