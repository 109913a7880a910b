/*
 * Plays show and hide effects on a UI element through the Tweens service, each switched by its own
 * flag. Enabling starts tweens toward the resting places, and disabling writes the hidden
 * positions straight in, so a slide, link or card tween starts from wherever the last hide left
 * it. The money badge instead runs as a routine that resets itself, floats, and finally
 * deactivates its own object.
 */
#include "game/world/UIAnimation.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace bh {

namespace {

constexpr float kLinkRestY = -172.0f;
constexpr float kLinkHiddenY = -1000.0f;
constexpr float kSlideHiddenY = -200.0f;
constexpr float kCardHiddenY = -250.0f;
constexpr float kShineEndX = 200.0f;
constexpr float kBadgeStartY = 200.0f;
constexpr float kBadgeEndY = 350.0f;
constexpr float kBadgeRise = 1.8f;  // s of the rise and the fade
constexpr float kBadgeShown = 1.5f; // s of real time until it hides itself
// All cards start at once, and the longer times make later ones settle later. A further card needs
// an entry here and a higher bound in the onEnable loop.
constexpr float kCardTimes[4] = {0.2f, 0.4f, 0.6f, 0.6f};

// Null for a null object as well as for one without a RectTransform, so empty slots in modeCards
// are skipped.
RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }

}  // namespace

void UIAnimation::describe(ComponentType<UIAnimation>& t) {
    t.field("linkAnim", &UIAnimation::linkAnim)
        .field("UIShine", &UIAnimation::UIShine)
        .field("UIShine2", &UIAnimation::UIShine2)
        .field("uiPop", &UIAnimation::uiPop)
        .field("uiSlide", &UIAnimation::uiSlide)
        .field("MoneyDeduct", &UIAnimation::MoneyDeduct)
        .field("ShineTime", &UIAnimation::ShineTime)
        .field("uiPopDelay", &UIAnimation::uiPopDelay)
        .field("ModeSelector", &UIAnimation::ModeSelector)
        .field("modeCards", &UIAnimation::modeCards);
}

void UIAnimation::onEnable() {
    Tweens* tweens = runtime().services().find<Tweens>();
    RectTransform* rect = rectOf(&gameObject());
    if (!tweens) return;
    if (linkAnim) {
        if (rect) tweenAnchoredY(*tweens, *rect, kLinkRestY, 0.5f);
        // Killed before the handle is overwritten; otherwise an earlier endless pulse would lose
        // its only handle here and could not be stopped.
        linkLoops.kill();
        linkLoops = tweens->punchScale(transform(), glm::vec3(0.2f), 1.5f, 1, 1.0f).loops(-1);
    }
    if (uiSlide && rect) tweenAnchoredY(*tweens, *rect, 0.0f, 0.2f).ease(Ease::OutCubic);
    if (UIShine) shine(ShineTime, 2.0f);
    if (ModeSelector) {
        for (std::size_t i = 0; i < modeCards.size() && i < 4; ++i)
            if (RectTransform* card = rectOf(modeCards[i]))
                tweenAnchoredY(*tweens, *card, 0.0f, kCardTimes[i]).ease(Ease::OutExpo);
    }
    if (UIShine2) shine(static_cast<float>(runtime().random().range(3, 6)), 1.0f);
    if (MoneyDeduct) startRoutine(MoneydeductAnim());
    if (uiPop) tweens->punchScale(transform(), glm::vec3(0.1f), uiPopDelay, 1, 1.0f);
}

void UIAnimation::onDisable() {
    if (linkAnim) {
        if (RectTransform* rect = rectOf(&gameObject())) rect->setAnchoredY(kLinkHiddenY);
        // The pulse stops first, since it could be cut off mid-punch; the fixed scale then gives
        // the next punch a known base.
        linkLoops.kill();
        transform().setLocalScale(glm::vec3(1.5f));
    }
    if (uiSlide)
        if (RectTransform* rect = rectOf(&gameObject())) rect->setAnchoredY(kSlideHiddenY);
    if (ModeSelector)
        for (GameObject* card : modeCards)
            if (RectTransform* r = rectOf(card)) r->setAnchoredY(kCardHiddenY);
}

// A sweep that runs on for as long as the element lives, hidden or shown: each showing adds one.
void UIAnimation::shine(float firstWait, float sweep) {
    Tweens* tweens = runtime().services().find<Tweens>();
    RectTransform* rect = rectOf(&gameObject());
    if (!tweens || !rect) return;
    // The loop wraps the whole sequence, both waits included: with ShineTime 5 and a sweep of 2, a
    // round lasts 5 + 2 + 5 = 12 s.
    tweens->sequence()
        .appendInterval(firstWait)
        .append(tweenAnchoredX(*tweens, *rect, kShineEndX, sweep).ease(Ease::InCirc))
        .appendInterval(ShineTime)
        .loops(-1)
        .bindTo(lifetime());
}

void UIAnimation::setBadgeAlpha(float alpha) {
    // The badge's picture and its label fade together.
    for (Graphic* g : gameObject().getComponentsInChildren<Graphic>()) g->setAlpha(alpha);
}

Routine UIAnimation::MoneydeductAnim() {
    Tweens* tweens = runtime().services().find<Tweens>();
    RectTransform* rect = rectOf(&gameObject());
    // onDisable restores nothing for the badge, so height and alpha are reset here before each
    // run.
    if (rect) rect->setAnchoredY(kBadgeStartY);
    setBadgeAlpha(1.0f);
    if (tweens) {
        // Real time with the hide below, so a charge made while paused still clears away.
        if (rect) tweenAnchoredY(*tweens, *rect, kBadgeEndY, kBadgeRise).realTime();
        // The lambda captures this, so the tween is tied to the component's lifetime.
        tweens->fromTo<float>([this](float a) { setBadgeAlpha(a); }, 1.0f, 0.0f, kBadgeRise)
            .realTime()
            .bindTo(lifetime());
    }
    // At 1.5 s the 1.8 s rise still has 0.3 s to go, so the badge vanishes before reaching
    // kBadgeEndY.
    co_await waitRealtime(kBadgeShown);
    gameObject().setActive(false);
}

}  // namespace bh
