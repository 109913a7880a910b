// Small details shown only by the richer quality levels, and following the level as it changes.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

// Checks that the children of a DetailGroup switch on and off with the render quality level. Both
// tests load the same scene, run a frame and read each child's own active flag; the first then
// steps through several levels, and the second provides no RenderSystem at all.
const char* const kScene = R"({"name": "Details", "objects": [
  {"name": "Tufts", "components": [{"type": "DetailGroup", "fields": {"minQuality": 1}}],
   "children": [{"name": "A"}, {"name": "B"}]}]})";

TEST(DetailGroup, ItsChildrenShowFromItsLevelUpAndHideBelowItAsTheLevelChanges) {
    GameRuntime g;
    NullRenderBackend backend;
    RenderSystem render{g.runtime, backend};
    g.runtime.services().provide(render);
    render.settings().setQualityLevel(0);
    ASSERT_EQ(g.loadScene("details.json", kScene), "");
    g.frame();
    auto shown = [&] { return g.object("/Tufts/A").activeSelf() && g.object("/Tufts/B").activeSelf(); };
    // Not simply the opposite of shown: with one child on and the other off both are false, so a
    // half-switched group fails one of the two checks at whatever level it happens.
    auto hidden = [&] { return !g.object("/Tufts/A").activeSelf() && !g.object("/Tufts/B").activeSelf(); };
    EXPECT_TRUE(hidden()) << "the Fastest level leaves them out";
    for (const int level : {1, 2, 4, 0, 3}) {
        render.settings().setQualityLevel(level);
        g.frame();
        EXPECT_EQ(shown(), level >= 1) << "level " << level;
        EXPECT_EQ(hidden(), level < 1) << "level " << level;
    }
    // render is declared after g and so destroyed before it, which is why the service is withdrawn
    // here while render still exists.
    g.runtime.createScene("teardown");
    g.runtime.services().withdraw<RenderSystem>();
}

TEST(DetailGroup, WithoutARendererNothingIsShown) {
    GameRuntime g;
    ASSERT_EQ(g.loadScene("details.json", kScene), "");
    g.frame();
    EXPECT_FALSE(g.object("/Tufts/A").activeSelf());
}

}  // namespace
}  // namespace bh::test
