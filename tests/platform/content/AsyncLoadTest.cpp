#include <gtest/gtest.h>

#include <algorithm>

#include "ContentFixture.h"

namespace bh::test {
namespace {

// `groups` roots of ten children each; every child points at its group's root and the next
// group's first child.
std::string bigScene(int groups) {
    std::string s = R"({"name": "Big", "objects": [)";
    for (int g = 0; g < groups; ++g) {
        if (g) s += ",";
        s += R"({"name": "G)" + std::to_string(g) + R"(", "children": [)";
        for (int c = 0; c < 10; ++c) {
            if (c) s += ",";
            s += R"({"name": "C)" + std::to_string(c) + R"(", "components": [{"type": "Gauge", "fields": {"count": )";
            s += std::to_string(c) + R"(, "target": "/G)" + std::to_string(g) + R"(", "peer": "/G)";
            s += std::to_string((g + 1) % groups) + R"(/C0"}}]})";
        }
        s += "]}";
    }
    return s + "]}";
}

class AsyncLoad : public ContentFixture {
protected:
    void SetUp() override {
        write("scenes/Small.json", R"({"name": "Small", "objects": [{"name": "Keeper", "components": [{"type": "Ticker"}]}]})");
        write("scenes/Big.json", bigScene(30));  // 330 objects
        openWith({"scenes/Small.json", "scenes/Big.json"});
        library->setBudget(BuildBudget{1e6, 20});  // the object cap alone bounds a step
        ASSERT_EQ(runtime.loadSceneNow(0), "");
    }
};

TEST_F(AsyncLoad, ProgressRisesToExactlyPointNineWhileHeldAndSwitchesOnceAllowed) {
    auto load = runtime.loadSceneAsync(1);
    load->setAllowSceneActivation(false);
    std::vector<float> seen;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((seen.empty() || seen.back() < 0.9f) && std::chrono::steady_clock::now() < giveUp) {
        frame();
        seen.push_back(load->progress());
        ASSERT_FALSE(load->isDone());
        ASSERT_FALSE(load->failed()) << load->error();
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 0.9f);
    // 330 objects at 20 a step take 17 steps; each but the last leaves the load part-way.
    EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 0.9f; }), 16);

    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_EQ(load->progress(), 0.9f);
        EXPECT_FALSE(load->isDone());
        EXPECT_EQ(runtime.scene()->name(), "Small");
    }
    load->setAllowSceneActivation(true);
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    ASSERT_EQ(runtime.scene()->name(), "Big");
    EXPECT_EQ(runtime.scene()->objectCount(), 330u);
    const Gauge& g = *runtime.scene()->find("/G29/C3")->getComponent<Gauge>();
    EXPECT_EQ(g.target, runtime.scene()->find("/G29"));
    EXPECT_EQ(g.peer, runtime.scene()->find("/G0/C0")->getComponent<Gauge>());
}

TEST_F(AsyncLoad, EachStepBuildsABoundedSlice) {
    auto job = library->startLoad(1, runtime);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!job->parsed() && std::chrono::steady_clock::now() < giveUp) ASSERT_FALSE(job->step());
    ASSERT_TRUE(job->parsed());
    ASSERT_EQ(job->error(), "");
    EXPECT_EQ(job->objectCount(), 330);
    int steps = 1;  // the step that saw the parse finish also built a slice
    int last = job->objectsBuilt();
    EXPECT_LE(last, 20);
    float fraction = job->fraction();
    while (!job->step()) {
        ++steps;
        EXPECT_LE(job->objectsBuilt() - last, 20);
        EXPECT_GE(job->fraction(), fraction);
        last = job->objectsBuilt();
        fraction = job->fraction();
    }
    ++steps;  // the one that finished
    EXPECT_GE(steps, 17);  // 330 objects, 20 a step
    EXPECT_EQ(job->fraction(), 1.0f);
    auto scene = job->take();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->objectCount(), 330u);
    EXPECT_TRUE(scene->lifecycleHeld());  // the runtime wakes it when it switches
}

TEST_F(AsyncLoad, AJobDroppedEarlyStopsCleanly) {
    // While the worker may still be reading, and again halfway through the build: nothing of
    // the dropped scene ever wakes, and the current one goes on.
    library->startLoad(1, runtime).reset();
    auto job = library->startLoad(1, runtime);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (job->objectsBuilt() < 100 && std::chrono::steady_clock::now() < giveUp) ASSERT_FALSE(job->step());
    job.reset();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(runtime.scene()->name(), "Small");
    EXPECT_TRUE(runtime.log().lines().empty());
}

TEST_F(AsyncLoad, LoadSceneNowBuildsAndSwitchesAtOnce) {
    ASSERT_EQ(runtime.loadSceneNow(1), "");
    EXPECT_EQ(runtime.scene()->name(), "Big");
    EXPECT_EQ(runtime.scene()->objectCount(), 330u);
    EXPECT_TRUE(runtime.log().contains("create /G0/C0 target=/G0 peer=/G1/C0"));
}

}  // namespace
}  // namespace bh::test
