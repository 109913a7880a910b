/*
 * Each test activates a hidden object from one small scene, advances frames, and reads back the
 * position, scale, colour or active flag that its UIAnimation leaves. Showing and hiding are the
 * sole triggers, so the tests cover both how a showing starts and how hiding puts things back.
 * Checks placed straight after show(), with no frame between, require the change to happen inside
 * the activation or deactivation itself.
 */
#include <gtest/gtest.h>

#include "game/world/UIAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

// A canvas with a sliding panel, a link button, a money badge and the mode chooser with its four
// cards, each put where its first showing starts, all hidden.
constexpr const char* kScene = R"({
  "name": "ui",
  "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "active": false, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, -200]}},
        {"type": "UIAnimation", "fields": {"uiSlide": true}}]},
      {"name": "Link", "active": false, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, -1000]}},
        {"type": "UIAnimation", "fields": {"linkAnim": true}}]},
      {"name": "Badge", "active": false, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 0]}},
        {"type": "Image"},
        {"type": "UIAnimation", "fields": {"MoneyDeduct": true}}]},
      {"name": "Modes", "active": false, "components": [
        {"type": "RectTransform"},
        {"type": "UIAnimation", "fields": {"ModeSelector": true, "modeCards": [
          "/Canvas/Modes/A", "/Canvas/Modes/B", "/Canvas/Modes/C", "/Canvas/Modes/D"]}}],
       "children": [
        {"name": "A", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -250]}}]},
        {"name": "B", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -250]}}]},
        {"name": "C", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -250]}}]},
        {"name": "D", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -250]}}]}]}
    ]}
  ]
})";

struct Ui : GameRuntime {
    Ui() {
        EXPECT_EQ(loadScene("ui.json", kScene), "");
        frame();
    }
    float y(const std::string& path) { return get<RectTransform>(path).anchoredY(); }
    void show(const std::string& path, bool on) { object(path).setActive(on); }
};

TEST(UIAnimation, ASlidingPanelShownTwiceRisesFromMinusTwoHundredToZeroInAFifthOfASecondBothTimes) {
    Ui u;
    for (int pass = 0; pass < 2; ++pass) {
        u.show("/Canvas/Panel", true);
        u.frame(0.1);
        EXPECT_GT(u.y("/Canvas/Panel"), -200.0f) << pass;
        EXPECT_LT(u.y("/Canvas/Panel"), 0.0f) << pass;
        // 0.1 s and 0.12 s make 0.22 s, just past the 0.2 s rise, so the panel must now sit
        // exactly at 0 rather than near it.
        u.runFor(0.12);
        EXPECT_FLOAT_EQ(u.y("/Canvas/Panel"), 0.0f) << pass;
        // No frame runs before the next check, so hiding itself has to restore -200; the second
        // pass depends on that start.
        u.show("/Canvas/Panel", false);
        EXPECT_FLOAT_EQ(u.y("/Canvas/Panel"), -200.0f) << pass;
    }
}

TEST(UIAnimation, ALinkButtonShownHiddenAndShownAgainRunsOnePulse) {
    Ui u;
    // Tweens are counted against this baseline, so the later check holds whatever else is already
    // running in the scene.
    const std::size_t idle = u.tweens.activeCount();
    u.show("/Canvas/Link", true);
    u.frame();
    // Hidden one frame into its drop. Position and scale must be back at their starting values at
    // once, or the second showing would begin from a half-finished state.
    u.show("/Canvas/Link", false);
    EXPECT_FLOAT_EQ(u.y("/Canvas/Link"), -1000.0f);
    EXPECT_EQ(u.object("/Canvas/Link").transform().localScale(), glm::vec3(1.5f));
    u.show("/Canvas/Link", true);
    u.frame();
    EXPECT_TRUE(u.get<UIAnimation>("/Canvas/Link").linkLoops.isActive());
    // 0.6 s is enough for the drop from -1000 to -172 to end, which leaves the pulse as the one
    // tween above the baseline.
    u.runFor(0.6);
    EXPECT_FLOAT_EQ(u.y("/Canvas/Link"), -172.0f);
    // Both drops are done; of the two pulses only the second runs.
    EXPECT_EQ(u.tweens.activeCount(), idle + 1);
    // Far longer than the drop, to show that the pulse keeps looping and does not run out.
    u.runFor(5.0);
    EXPECT_TRUE(u.get<UIAnimation>("/Canvas/Link").linkLoops.isActive());
}

TEST(UIAnimation, TheMoneyBadgeFloatsUpAndHidesAfterOneAndAHalfSecondsOfRealTimeWhilePaused) {
    Ui u;
    // With a time scale of 0 game time stands still, so a badge that moves, fades and hides must
    // be counting real time.
    u.runtime.time().setTimeScale(0.0f);
    u.show("/Canvas/Badge", true);
    // The scene puts the badge at 0; the 200 comes from the showing itself, before a frame has
    // run.
    EXPECT_FLOAT_EQ(u.y("/Canvas/Badge"), 200.0f);
    EXPECT_FLOAT_EQ(u.get<Image>("/Canvas/Badge").color().a, 1.0f);
    u.runFor(1.4);
    EXPECT_TRUE(u.object("/Canvas/Badge").activeSelf());
    EXPECT_GT(u.y("/Canvas/Badge"), 300.0f);
    EXPECT_LT(u.get<Image>("/Canvas/Badge").color().a, 0.5f);
    // 1.4 s and 0.14 s make 1.54 s, just past the 1.5 s after which the badge deactivates its own
    // object.
    u.runFor(0.14);
    EXPECT_FALSE(u.object("/Canvas/Badge").activeSelf());

    // Shown again it starts over from the bottom, opaque.
    u.show("/Canvas/Badge", true);
    EXPECT_FLOAT_EQ(u.y("/Canvas/Badge"), 200.0f);
    EXPECT_FLOAT_EQ(u.get<Image>("/Canvas/Badge").color().a, 1.0f);
}

TEST(UIAnimation, TheModeCardsRiseOneAfterAnotherTheLastTwoTogetherAndDropBackWhenHidden) {
    Ui u;
    u.show("/Canvas/Modes", true);
    // 0.3 s catches the cards apart: A has landed, B is on its way, and C and D trail B at the
    // same height as each other.
    u.runFor(0.3);
    EXPECT_FLOAT_EQ(u.y("/Canvas/Modes/A"), 0.0f);
    EXPECT_LT(u.y("/Canvas/Modes/B"), 0.0f);
    EXPECT_LT(u.y("/Canvas/Modes/C"), u.y("/Canvas/Modes/B"));
    EXPECT_FLOAT_EQ(u.y("/Canvas/Modes/C"), u.y("/Canvas/Modes/D"));
    u.runFor(0.4);
    for (const char* card : {"/Canvas/Modes/B", "/Canvas/Modes/C", "/Canvas/Modes/D"})
        EXPECT_FLOAT_EQ(u.y(card), 0.0f) << card;
    u.show("/Canvas/Modes", false);
    for (const char* card : {"/Canvas/Modes/A", "/Canvas/Modes/B", "/Canvas/Modes/C", "/Canvas/Modes/D"})
        EXPECT_FLOAT_EQ(u.y(card), -250.0f) << card;
}

}  // namespace
}  // namespace bh::test
