/*
 * Checks the settings switches on a whole loaded scene: the profile value decides how a switch
 * looks after loading, a tap goes through the button's bound calls, and the slide advances frame
 * by frame until the switch flips. A value that the start state depends on has to be in the store
 * before load(), because load() runs the first frame, in which the components start. Every test
 * builds its own harness, so neither the profile nor the clock carries over from one to the next.
 */
#include <optional>
#include <string>

#include "game/profile/ProfileKeys.h"
#include "game/settings/ToggleController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/settings/SettingsHarness.h"

namespace bh::test {
namespace {

const std::string kSound = "/Canvas/SoundSwitch";
const std::string kEffect = "/Canvas/EffectSwitch";

// Keeps no copy of the switch's state: every read looks the component up again by path, so it
// shows the scene as it is at that moment. The harness is held by reference and must outlive the
// view.
struct SwitchView {
    SettingsHarness& h;
    std::string path;

    ToggleController& controller() { return h.get<ToggleController>(path); }
    float handleX() { return h.get<RectTransform>(path + "/Handle").anchoredPosition().x; }
    Color background() { return h.get<Image>(path).color(); }
    GameObject& onIcon() { return h.object(path + "/OnIcon"); }
    GameObject& offIcon() { return h.object(path + "/OffIcon"); }
    float onAlpha() { return onIcon().getComponent<CanvasGroup>()->alpha(); }
    float offAlpha() { return offIcon().getComponent<CanvasGroup>()->alpha(); }
    // Runs the button's whole click list, so the call that starts the slide and the call that
    // writes the profile both happen, as they do for a real press.
    void tap() { h.get<Button>(path).onClick().invoke(); }

    // Valid only for a switch at rest. The colour is compared exactly, so a slide that stopped at
    // 0.96 of the way would not pass.
    void expectAt(bool on) {
        EXPECT_EQ(controller().isOn, on);
        EXPECT_FLOAT_EQ(handleX(), on ? kOnX : kOffX);
        EXPECT_EQ(background(), on ? kOnColor : kOffColor);
    }
};

struct Stored {
    const std::string* path;
    std::string_view key;
    std::optional<int> value;  // nothing: never written
    bool on;
};

TEST(ToggleController, AtStartTheSwitchShowsTheStoredState) {
    // Both keys read the same way round, whatever their names suggest: 0 or an absent key is on,
    // and the other values tried are off. The 3 shows that off is not tied to the value 1.
    const Stored cases[] = {
        {&kSound, profile::isSoundMute, std::nullopt, true}, {&kSound, profile::isSoundMute, 0, true},
        {&kSound, profile::isSoundMute, 1, false},           {&kSound, profile::isSoundMute, 3, false},
        {&kEffect, profile::isEffectEnable, std::nullopt, true}, {&kEffect, profile::isEffectEnable, 0, true},
        {&kEffect, profile::isEffectEnable, 1, false},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(*c.path + " " + (c.value ? std::to_string(*c.value) : "absent"));
        SettingsHarness h;
        if (c.value) h.store.setInt(c.key, *c.value);
        h.load();
        SwitchView s{h, *c.path};
        EXPECT_FLOAT_EQ(s.controller().onPosX, kOnX);
        EXPECT_FLOAT_EQ(s.controller().offPosX, kOffX);
        s.expectAt(c.on);
        // At rest exactly one icon is active; during a slide both are, so that they can
        // cross-fade.
        EXPECT_EQ(s.onIcon().activeSelf(), c.on);
        EXPECT_EQ(s.offIcon().activeSelf(), !c.on);
        EXPECT_FALSE(s.controller().switching);
    }
}

struct Tap {
    const char* what;
    const std::string* path;
    std::string_view key;
    int storedBefore;
    int storedByTap;
    float timeScale;
};

TEST(ToggleController, ATapStoresAtOnceAndTheSwitchFlipsWhenItsAnimationEnds) {
    const Tap taps[] = {
        {"the sound switch going off", &kSound, profile::isSoundMute, 0, 1, 1.0f},
        {"the sound switch going on", &kSound, profile::isSoundMute, 1, 0, 1.0f},
        {"the effect switch going off", &kEffect, profile::isEffectEnable, 0, 1, 1.0f},
        {"the effect switch going on while the game is paused", &kEffect, profile::isEffectEnable, 1, 0, 0.0f},
    };
    for (const Tap& c : taps) {
        SCOPED_TRACE(c.what);
        SettingsHarness h;
        h.store.setInt(c.key, c.storedBefore);
        h.load();
        // Set after load(), so the scene starts at normal speed. At scale 0 the same progress is
        // expected per frame, which holds only if the slide runs on unscaled time.
        h.runtime.time().setTimeScale(c.timeScale);
        SwitchView s{h, *c.path};
        const bool wasOn = c.storedBefore == 0;

        s.tap();
        EXPECT_EQ(h.store.getInt(c.key), c.storedByTap);
        // The store already has the new value while isOn still has the old one; the two agree
        // again once the slide ends.
        EXPECT_EQ(s.controller().isOn, wasOn);
        EXPECT_TRUE(s.controller().switching);

        // 0.02 s frames, 4 steps of speed × 0.02 each: progress 0.08 a frame, 0.48 after six.
        for (int i = 0; i < 6; ++i) h.frame();
        EXPECT_TRUE(s.onIcon().activeSelf());
        EXPECT_TRUE(s.offIcon().activeSelf());
        const float from = wasOn ? kOnX : kOffX;
        const float to = wasOn ? kOffX : kOnX;
        // Going off, x = 50 + (-50 - 50) * 0.48 = 2; going on, it is -2.
        EXPECT_NEAR(s.handleX(), from + (to - from) * 0.48f, 1e-3f);
        // Each of the four steps grows the progress by itself: colour 0.42, icons 0.44 and 0.46, handle 0.48.
        EXPECT_NEAR(s.background().r, wasOn ? 0.42f : 1.0f - 0.42f, 1e-4f);  // green to red, or back
        EXPECT_NEAR(s.onAlpha(), wasOn ? 1.0f - 0.44f : 0.44f, 1e-4f);
        EXPECT_NEAR(s.offAlpha(), wasOn ? 0.46f : 1.0f - 0.46f, 1e-4f);

        s.tap();  // a second tap mid-way stores the same again and adds no flip
        EXPECT_EQ(h.store.getInt(c.key), c.storedByTap);

        for (int i = 0; i < 6; ++i) h.frame();  // 0.96
        EXPECT_EQ(s.controller().isOn, wasOn);
        h.frame();  // 1.04: done
        EXPECT_FALSE(s.controller().switching);
        EXPECT_FLOAT_EQ(s.controller().t, 0.0f);
        s.expectAt(!wasOn);
        EXPECT_FLOAT_EQ(s.onAlpha(), wasOn ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(s.offAlpha(), wasOn ? 1.0f : 0.0f);

        // Twenty frames are more than the thirteen a flip takes, so a flip queued by the second
        // tap would have turned the switch back by now.
        for (int i = 0; i < 20; ++i) h.frame();
        s.expectAt(!wasOn);
        EXPECT_EQ(h.store.getInt(c.key), c.storedByTap);
    }
}

TEST(ToggleController, TwoSwitchesTappedTogetherEachTakeTheirOwnTime) {
    SettingsHarness h;
    h.load();
    SwitchView sound{h, kSound};
    SwitchView effect{h, kEffect};
    sound.tap();
    for (int i = 0; i < 6; ++i) h.frame();
    effect.tap();
    // The sound switch has now had 6 + 7 = 13 frames and is done; the effect switch has had 7, so
    // its progress is 7 * 0.08 = 0.56 and its handle is at 50 - 56 = -6.
    for (int i = 0; i < 7; ++i) h.frame();
    sound.expectAt(false);
    EXPECT_TRUE(effect.controller().switching);
    EXPECT_NEAR(effect.handleX(), kOnX + (kOffX - kOnX) * 0.56f, 1e-3f);
    for (int i = 0; i < 6; ++i) h.frame();
    effect.expectAt(false);
    EXPECT_EQ(h.store.getInt(profile::isSoundMute), 1);
    EXPECT_EQ(h.store.getInt(profile::isEffectEnable), 1);
}

TEST(ToggleController, ASwitchWithoutASpeedSaysSoAndJumpsInOneFrame) {
    SettingsHarness h;
    // The zero speed goes to both switches in the scene; the log line checked is the sound
    // switch's.
    h.load(settingsScene({}, 0.0f));
    EXPECT_TRUE(h.runtime.log().contains(
        "ToggleController on /Canvas/SoundSwitch: speed must be above 0; the switch jumps without sliding"));
    SwitchView s{h, kSound};
    s.tap();
    h.frame();
    s.expectAt(false);
    EXPECT_EQ(h.store.getInt(profile::isSoundMute), 1);
}

}  // namespace
}  // namespace bh::test
