/*
 * Checks that the menu's cues obey the stored sound switch, both when called directly and when
 * reached through a bound button. The evidence is the null backend's list of plays, so a muted cue
 * has to leave no record at all. Each combination gets a fresh harness, which keeps the counts
 * from adding up across cases.
 */
#include <optional>
#include <string>

#include "game/profile/ProfileKeys.h"
#include "game/settings/UISound.h"
#include "platform/ui/Button.h"
#include "tests/game/settings/SoundHarness.h"

namespace bh::test {
namespace {

// The menu's cue object and one button bound to it, as the menu scene holds them.
constexpr const char* kMenu = R"({"name": "menu", "objects": [
    {"name": "UISound", "components": [{"type": "AudioSource"}, {"type": "UISound"}]},
    {"name": "Play", "components": [{"type": "Button", "fields": {
        "onClick": [{"target": "/UISound", "call": "BtnSound"}]}}]}
]})";

struct MuteCase {
    const char* what;
    std::optional<int> isSoundMute;  // nothing: the key was never written
    bool plays;
};

// Pairs a cue method, as a member pointer, with the clip name it must play, so one loop covers all
// three.
struct MenuCue {
    void (UISound::*call)();
    const char* clip;
};

TEST(UISound, MenuCuesPlayOnlyWhileTheSoundSwitchReadsZero) {
    const MuteCase mutes[] = {
        {"never switched (absent key)", std::nullopt, true},
        {"switched on", 0, true},
        {"switched off", 1, false},
        {"an unknown stored value", 2, false},
    };
    const MenuCue cues[] = {
        {&UISound::BtnSound, "click"},
        {&UISound::ToggleSound, "toggle"},
        {&UISound::PurchaseSound, "purchase"},
    };
    for (const MuteCase& m : mutes) {
        for (const MenuCue& cue : cues) {
            SCOPED_TRACE(std::string(m.what) + ", " + cue.clip);
            SoundHarness h;
            if (m.isSoundMute) h.store.setInt(profile::isSoundMute, *m.isSoundMute);
            ASSERT_EQ(h.load(kMenu), "");
            (h.get<UISound>("/UISound").*cue.call)();
            // Has to be an ASSERT: it stops the test before plays()[0] is read from an empty list.
            ASSERT_EQ(h.backend.plays().size(), m.plays ? 1u : 0u);
            if (m.plays) {
                EXPECT_EQ(h.backend.plays()[0].clip, cue.clip);
                EXPECT_FLOAT_EQ(h.backend.plays()[0].volume, 1.0f);
            }
        }
    }
}

TEST(UISound, TheSwitchTakesEffectAtTheNextPressOfABoundButton) {
    SoundHarness h;
    ASSERT_EQ(h.load(kMenu), "");
    Button& play = h.get<Button>("/Play");
    play.onClick().invoke();
    // Written straight to the store with no reload, so the next press is silent only if the value
    // is read at each press.
    h.store.setInt(profile::isSoundMute, 1);  // the sound switch goes off
    play.onClick().invoke();
    h.frame();
    h.store.setInt(profile::isSoundMute, 0);  // and on again
    play.onClick().invoke();
    EXPECT_EQ(h.backend.countPlays("click"), 2);
    // The total equals the click count, so nothing else played, at start-up or in the muted press.
    EXPECT_EQ(h.backend.plays().size(), 2u);
}

}  // namespace
}  // namespace bh::test
