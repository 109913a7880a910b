/*
 * Drives an on/off switch whose stored choice and visible state change at different moments.
 * Creation works out the handle's two end positions, and start reads the profile and places
 * everything without animation. Switching() only raises a flag; each update then advances the
 * animation until it ends and flips isOn. The store methods write a value derived from isOn as it
 * was before the flip, so they have to run before the animation ends.
 */
#include "game/settings/ToggleController.h"

#include <algorithm>
#include <string>

#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bh {

namespace {

// A switch without a speed would never finish: it jumps in one frame instead.
constexpr float kJump = 2.0f;

Color lerp(const Color& a, const Color& b, float p) {
    return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
}

void setIconAlpha(GameObject* icon, float alpha) {
    if (!icon) return;
    if (CanvasGroup* group = icon->getComponent<CanvasGroup>()) group->setAlpha(alpha);
}

void showIcon(GameObject* icon, bool on) {
    if (icon) icon->setActive(on);
}

}  // namespace

void ToggleController::describe(ComponentType<ToggleController>& t) {
    t.field("isOn", &ToggleController::isOn)
        .field("onColorBg", &ToggleController::onColorBg)
        .field("offColorBg", &ToggleController::offColorBg)
        .field("toggleBgImage", &ToggleController::toggleBgImage).required()
        .field("toggle", &ToggleController::toggle).required()
        .field("handle", &ToggleController::handle).required()
        .field("handleOffset", &ToggleController::handleOffset)
        .field("onIcon", &ToggleController::onIcon).required()
        .field("offIcon", &ToggleController::offIcon).required()
        .field("speed", &ToggleController::speed)
        .field("isSoundBtn", &ToggleController::isSoundBtn)
        .op("Switching", &ToggleController::Switching)
        .op("ToggleSounds", &ToggleController::ToggleSounds)
        .op("ToggleEffect", &ToggleController::ToggleEffect)
        .op("Toggle", &ToggleController::Toggle);
}

void ToggleController::onCreate() {
    const std::string at = "ToggleController on " + gameObject().path() + ": ";
    handleTransform = handle ? handle->getComponent<RectTransform>() : nullptr;
    if (!handleTransform) runtime().log().write(at + "handle is not set or has no RectTransform");
    if (!toggle) runtime().log().write(at + "toggle is not set");
    if (speed <= 0.0f) runtime().log().write(at + "speed must be above 0; the switch jumps without sliding");
    handleSize = handleTransform ? handleTransform->size().x : 0.0f;
    const float trackWidth = toggle ? toggle->size().x : 0.0f;
    // Half the track less half the handle keeps the handle inside the track, and the offset adds
    // the margin. A track of 100, a handle of 40 and an offset of 5 give 50 - 20 - 5 = 25, so the
    // ends are 25 and -25.
    onPosX = trackWidth / 2.0f - handleSize / 2.0f - handleOffset;
    offPosX = -onPosX;
}

void ToggleController::onStart() {
    const std::string_view key = isSoundBtn ? profile::isSoundMute : profile::isEffectEnable;
    // For both keys a stored 0 means on and any other value means off.
    isOn = runtime().service<KeyValueStore>().getInt(key) == 0;
    toggleBgImage->setColor(isOn ? onColorBg : offColorBg);
    placeHandle(isOn ? onPosX : offPosX);
    showIcon(onIcon, isOn);
    showIcon(offIcon, !isOn);
}

void ToggleController::onUpdate() {
    if (switching) Toggle(isOn);
}

void ToggleController::Switching() { switching = true; }

void ToggleController::store(bool soundKey) {
    // isOn still holds the state being left, so it is written as 1 for on, which onStart() reads
    // back as off. A switch that is on stores 1 and starts off next time. A second tap during the
    // slide stores the same value again, as isOn has not flipped yet.
    runtime().service<KeyValueStore>().setInt(soundKey ? profile::isSoundMute : profile::isEffectEnable, isOn ? 1 : 0);
}

void ToggleController::ToggleSounds() { store(true); }
void ToggleController::ToggleEffect() { store(false); }

void ToggleController::Toggle(bool toggleStatus) {
    // onStart() leaves just one icon active, but a cross-fade needs both; from here on their alpha
    // tells them apart.
    if ((onIcon && !onIcon->activeSelf()) || (offIcon && !offIcon->activeSelf())) {
        showIcon(onIcon, true);
        showIcon(offIcon, true);
    }
    const float growth = speed > 0.0f ? speed * runtime().time().unscaledDeltaTime() : kJump;
    // Each call moves t on, and a frame makes four calls, so a full switch takes about 1 / (4 *
    // speed) seconds. With speed 1 and a frame of 0.02 s, the first frame uses 0.02 for the
    // colour, 0.04 and 0.06 for the icons and 0.08 for the handle. With kJump the first call
    // already clamps to 1, and the switch ends in that frame.
    auto step = [&] {
        t += growth;
        return std::clamp(t, 0.0f, 1.0f);
    };
    // From the position it leaves to the one it goes to.
    const Color& fromColor = toggleStatus ? onColorBg : offColorBg;
    const Color& toColor = toggleStatus ? offColorBg : onColorBg;
    const float fromX = toggleStatus ? onPosX : offPosX;
    const float toX = toggleStatus ? offPosX : onPosX;

    float p = step();
    toggleBgImage->setColor(lerp(fromColor, toColor, p));
    p = step();
    setIconAlpha(onIcon, toggleStatus ? 1.0f - p : p);
    p = step();
    setIconAlpha(offIcon, toggleStatus ? p : 1.0f - p);
    p = step();
    const float x = fromX + (toX - fromX) * p;
    // Tests the unclamped t, so the handle's clamped p is already 1 here and x is exactly toX.
    // Clearing t lets the next switch begin from zero.
    if (t > 1.0f) {
        switching = false;
        t = 0.0f;
        // toggleStatus was passed by value, so it still names the state being left after this
        // flip, and the final alphas below stay correct.
        isOn = !isOn;
        // The colour and icon steps ran a little behind the handle's: land them on the end too.
        toggleBgImage->setColor(toColor);
        setIconAlpha(onIcon, toggleStatus ? 0.0f : 1.0f);
        setIconAlpha(offIcon, toggleStatus ? 1.0f : 0.0f);
    }
    placeHandle(x);
}

void ToggleController::placeHandle(float x) {
    if (!handle) return;
    handle->transform().setLocalPosition({x, 0.0f, 0.0f});
    // The handle is anchored at the track's centre, so its anchored position is its offset.
    if (handleTransform) handleTransform->setAnchoredPosition({x, 0.0f});
}

}  // namespace bh
