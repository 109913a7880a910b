/*
 * Plays the splash scene frame by frame and checks where it leads and what it leaves in the
 * profile. Saved values go into h.store before start() loads scene 0, so the splash meets them as
 * an earlier session would have left them. From there it goes to the menu (build index 1) or to a
 * saved level, and h.switches holds the scenes in the order they came, which also shows that none
 * slipped in between.
 */
#include <cmath>
#include <limits>
#include <string>

#include "game/profile/ProfileKeys.h"
#include "SplashFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace bh {
namespace {

using test::GameHarness;

// A path that is not in the current scene gives -1e9, far off any real position, so a lost streak
// fails a comparison instead of dereferencing null.
float shineX(GameHarness& h, const char* path) {
    GameObject* o = h.runtime.scene()->find(path);
    return o ? o->getComponent<RectTransform>()->anchoredX() : -1e9f;
}

TEST(Splash, FirstLaunchWritesBlockAPlaysTheStreaksAndThenLoadsTheMenu) {
    GameHarness h;
    h.start();
    const float start1 = shineX(h, "/Canvas/Logo/Glass/Shine1");
    h.frame();
    EXPECT_EQ(h.store.getInt(profile::GameUpdate), profile::kDone);
    EXPECT_EQ(h.store.entries().size(), 19u);

    const float start2 = shineX(h, "/Canvas/Logo/Glass/Shine2");
    h.run(0.98);  // one second in: the first streak starts moving
    EXPECT_EQ(shineX(h, "/Canvas/Logo/Glass/Shine1"), start1);
    h.run(1.0);   // halfway through its 2 s sweep, shaped by the circular ease-in
    // Halfway is t = 0.5, and the ease-in 1 - sqrt(1 - t * t) gives about 0.134 there, so the
    // streak has covered only some 13% of its way to x = 500. The wide tolerance leaves room for
    // the frame steps.
    const float p = 1.0f - std::sqrt(1.0f - 0.25f);
    EXPECT_NEAR(shineX(h, "/Canvas/Logo/Glass/Shine1"), start1 + (500.0f - start1) * p, 15.0f);
    // Now at 0.02 + 0.98 + 1.0 + 1.5 = 3.5 s. The first sweep ran from 1 s to 3 s and rests on its
    // end value, while the second is still under way.
    h.run(1.5);
    EXPECT_EQ(shineX(h, "/Canvas/Logo/Glass/Shine1"), 500.0f);
    EXPECT_EQ(h.switches, std::vector<int>{0});  // 3.5 s: the logo is still showing
    EXPECT_GT(shineX(h, "/Canvas/Logo/Glass/Shine2"), start2);
    EXPECT_LT(shineX(h, "/Canvas/Logo/Glass/Shine2"), 500.0f);
    EXPECT_EQ(h.store.entries().size(), 19u);  // the splash writes block A only
    EXPECT_TRUE(h.runUntil([&] { return h.current() == 1; }, 5.0));
    EXPECT_GE(h.runtime.time().time(), 3.6);
    EXPECT_EQ(h.store.getInt(profile::isGameSetting), profile::kDone);  // the menu's own blocks ran
}

TEST(Splash, TheStreaksShowOnlyOnTheLogoPanel) {
    GameHarness h;
    h.start();
    const Rect logo = h.runtime.scene()->find("/Canvas/Logo")->getComponent<RectTransform>()->canvasRect();
    for (const char* path : {"/Canvas/Logo/Glass/Shine1", "/Canvas/Logo/Glass/Shine2"}) {
        SCOPED_TRACE(path);
        const std::optional<Rect> clip = RectMask::clipFor(*h.runtime.scene()->find(path));
        // An empty clip would mean that no mask applies; the corner checks below dereference it,
        // so the test has to stop here.
        ASSERT_TRUE(clip.has_value());
        EXPECT_GE(clip->min.x, logo.min.x);
        EXPECT_GE(clip->min.y, logo.min.y);
        EXPECT_LE(clip->max.x, logo.max.x);
        EXPECT_LE(clip->max.y, logo.max.y);
    }
}

TEST(Splash, ABlockAlreadyDoneLeavesTheProfileUntouched) {
    GameHarness h;
    h.store.setInt(profile::GameUpdate, profile::kDone);
    h.start();
    h.run(3.5);  // the whole splash, until the menu is built
    // The one entry is the flag set above, where a first launch leaves 19. The count has to come
    // before the menu runs, since the menu writes entries of its own.
    EXPECT_EQ(h.store.entries().size(), 1u);
    EXPECT_TRUE(h.runUntil([&] { return h.current() == 1; }, 10.0));
}

TEST(Splash, ASavedCheckpointShowsTheLoadingPanelAndResumesItsLevelWithoutTheMenu) {
    GameHarness h;
    h.store.setInt(profile::checkpoint, profile::kDone);
    h.store.setInt(profile::SaveScene, 2);
    h.start();
    h.frame();
    EXPECT_TRUE(h.runtime.scene()->find("/Canvas/LoadingPanel"));
    EXPECT_TRUE(h.runUntil([&] { return h.current() == 2; }, 10.0));
    // Keeps going after the level is reached, so that a menu load arriving late would show up in
    // the switches.
    h.run(5.0);
    EXPECT_EQ(h.switches, (std::vector<int>{0, 2}));
    EXPECT_EQ(h.store.getInt(profile::checkpoint), profile::kDone);
}

TEST(Splash, ACheckpointThatNamesNoLevelOfThisBuildGoesToTheMenu) {
    // Past the last level of the build (41 scenes: the jobs of three worlds, free roams, developer scenes).
    for (int saved : {0, 1, 41, 1000, -3}) {
        // A fresh harness for each value, so neither the store nor the switches carry over. 0 and
        // 1 are real scenes but are the splash and the menu; 41 is one past the last index, 40.
        GameHarness h;
        h.store.setInt(profile::checkpoint, profile::kDone);
        h.store.setInt(profile::SaveScene, saved);
        h.start();
        EXPECT_TRUE(h.runUntil([&] { return h.current() == 1; }, 10.0)) << saved;
        EXPECT_EQ(h.switches, (std::vector<int>{0, 1})) << saved;
    }
}

// One saved pose with a single bad component; the others are ordinary, so a refusal can only come
// from the one that `what` names.
struct BadPose {
    const char* what;
    float x, y, z, heading;
};

TEST(Splash, ASavedJobWhoseCheckpointIsNoPlaceInALevelGoesToTheMenuAndSaysSo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const BadPose cases[] = {
        {"x not a number", nan, 0, 0, 90},       {"z infinite", 0, 0, -inf, 90}, {"x far out", 1e30f, 0, 0, 90},
        {"y far below", 0, -2e5f, 0, 90},        {"heading not a number", 10, 0, 10, nan},
    };
    for (const BadPose& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        h.store.setInt(profile::checkpoint, profile::kDone);
        // Scene 2 is a level that can be resumed, as the checkpoint test above shows, which leaves
        // the pose as the only reason to refuse.
        h.store.setInt(profile::SaveScene, 2);
        h.store.setFloat(profile::LastchkX, c.x);
        h.store.setFloat(profile::LastchkY, c.y);
        h.store.setFloat(profile::LastchkZ, c.z);
        h.store.setFloat(profile::LastchkRotY, c.heading);
        h.start();
        EXPECT_TRUE(h.runUntil([&] { return h.current() == 1; }, 10.0));
        EXPECT_EQ(h.switches, (std::vector<int>{0, 1}));
        // rfind from position 0 can match only at the start of a line, so this counts the lines
        // that begin with the message, whatever pose follows. The refusal must be logged exactly
        // once.
        int lines = 0;
        for (const std::string& line : h.runtime.log().lines())
            lines += line.rfind("the saved job in scene 2 is not resumed: its checkpoint (", 0) == 0;
        EXPECT_EQ(lines, 1);
    }
}

}  // namespace
}  // namespace bh
