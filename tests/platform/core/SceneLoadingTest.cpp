/*
 * Drives scene loading frame by frame on a clock advanced by hand. A fake source hands out jobs
 * that add one probe object per step, and the runtime takes the finished scene from its job and
 * makes it current. Probes write their lifecycle calls to one shared journal under their scene's
 * name, so a test can tell whether a scene was merely built or has woken.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "Probe.h"

namespace bh {
namespace {

// Builds a scene of `objects` probes, one per step.
class CountingJob : public SceneBuildJob {
public:
    CountingJob(Runtime& rt, int index, int objects, test::Journal& j)
        : scene_(std::make_unique<Scene>(rt, "scene" + std::to_string(index), index)), total_(objects), journal_(j) {
        // Held before step() adds the first probe; otherwise the probes could wake, and journal
        // their create, while the old scene is still current.
        scene_->holdLifecycle();
        if (index < 0) error_ = "bad.json: /: no such scene";
    }
    // True means finished, by error or by a full count: with four objects the fourth call adds o3
    // and returns true.
    bool step() override {
        if (!error_.empty()) return true;
        if (built_ < total_) {
            scene_->createObject("o" + std::to_string(built_)).addComponent<test::Probe>(journal_, scene_->name());
            ++built_;
        }
        return built_ == total_;
    }
    float fraction() const override { return static_cast<float>(built_) / static_cast<float>(total_); }
    const std::string& error() const override { return error_; }
    // Ownership moves to the caller and scene_ is left null, so this works once per job.
    std::unique_ptr<Scene> take() override { return std::move(scene_); }

private:
    std::unique_ptr<Scene> scene_;
    int total_;
    int built_ = 0;
    std::string error_;
    test::Journal& journal_;
};

class CountingSource : public SceneSource {
public:
    explicit CountingSource(test::Journal& j) : journal(j) {}
    int sceneCount() const override { return 3; }
    // Passes the index on unchecked, so -1 gives a job that already carries its error and builds
    // nothing.
    std::unique_ptr<SceneBuildJob> startBuild(int index, Runtime& rt) override {
        return std::make_unique<CountingJob>(rt, index, 4, journal);
    }
    test::Journal& journal;
};

// Member order matters: the source refers to the journal, and the runtime to the clock and the
// source. Destruction runs in reverse, so the runtime goes first while the others still exist.
struct Harness {
    test::Journal journal;
    CountingSource source{journal};
    ManualClock clock;
    Runtime runtime{clock};
    Harness() {
        runtime.setSceneSource(&source);
        runtime.createScene("current").createObject("keeper").addComponent<test::Probe>(journal, "current");
    }
    void frame() {
        clock.advance(0.02);
        runtime.frame();
    }
};

TEST(SceneLoading, HeldLoadRisesToExactlyPointNineAndSwitchesOnlyWhenAllowed) {
    Harness h;
    auto load = h.runtime.loadSceneAsync(2);
    load->setAllowSceneActivation(false);
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        h.frame();
        seen.push_back(load->progress());
        EXPECT_FALSE(load->isDone());
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.front(), 0.9f);
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(h.runtime.scene()->name(), "current");
    EXPECT_FALSE(h.journal.has("scene2.create"));  // built, but asleep until it becomes current

    load->setAllowSceneActivation(true);
    h.frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(h.runtime.scene()->buildIndex(), 2);
    EXPECT_TRUE(h.journal.has("current.destroy"));
    EXPECT_EQ(h.journal.count("scene2.create"), 4);
    h.frame();
    EXPECT_EQ(h.journal.count("scene2.start"), 4);
}

TEST(SceneLoading, AFailedLoadLeavesTheCurrentSceneRunningAndLogs) {
    Harness h;
    auto load = h.runtime.loadSceneAsync(-1);
    for (int i = 0; i < 5; ++i) h.frame();
    EXPECT_TRUE(load->failed());
    // Failed is not done: a caller polling isDone() alone would go on waiting.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(h.runtime.scene()->name(), "current");
    EXPECT_TRUE(h.runtime.log().contains("bad.json: /: no such scene"));
    EXPECT_EQ(h.journal.count("current.update"), 5);
}

TEST(SceneLoading, SwitchListenersHearEverySwitch) {
    Harness h;
    std::vector<int> switched;
    h.runtime.onSceneSwitched([&](Scene& s) { switched.push_back(s.buildIndex()); });
    EXPECT_EQ(h.runtime.loadSceneNow(1), "");
    h.runtime.loadSceneAsync(0);
    for (int i = 0; i < 8; ++i) h.frame();
    // No entry for the harness's own scene, which was created before the listener was added.
    EXPECT_EQ(switched, (std::vector<int>{1, 0}));
}

// Notes what the runtime tells a system about scenes, with whether the scene had woken by then.
class SceneWatcher : public FrameSystem {
public:
    void sceneBuilt(Scene& s) override { heard.push_back("built " + s.name() + (s.lifecycleHeld() ? " asleep" : " awake")); }
    void sceneEntered(Scene& s) override {
        heard.push_back("entered " + s.name() + (s.lifecycleHeld() ? " asleep" : " awake"));
    }
    // Runs of frames collapse into one entry, and none is written before the first notice, so
    // eight frames of waiting still compare equal to a two-entry list.
    void endFrame(float) override {
        if (!heard.empty() && heard.back() != "frame") heard.push_back("frame");
    }
    std::vector<std::string> heard;
};

TEST(SceneLoading, SystemsHearABackgroundLoadWhenItIsBuiltAndEverySceneWhenItTakesOver) {
    Harness h;
    SceneWatcher watcher;
    h.runtime.addSystem(watcher);
    auto load = h.runtime.loadSceneAsync(2);
    load->setAllowSceneActivation(false);
    for (int i = 0; i < 8; ++i) h.frame();
    // Built while the loading screen still runs, asleep; nothing said again while it waits.
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"built scene2 asleep", "frame"}));
    load->setAllowSceneActivation(true);
    h.frame();
    EXPECT_EQ(watcher.heard.back(), "frame");
    EXPECT_EQ(watcher.heard.at(2), "entered scene2 awake");
    // A scene built at once is only entered, before any frame draws it.
    watcher.heard.clear();
    EXPECT_EQ(h.runtime.loadSceneNow(1), "");
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"entered scene1 awake"}));
    // The watcher is declared after the harness and so destroyed before it; the runtime must let
    // go of it first.
    h.runtime.removeSystem(watcher);
}

}  // namespace
}  // namespace bh
