// The animated-mesh player reads its clip from a scene file, steps through the cached frames on
// game time at the speed the game sets, and refuses clips no one defined. The sequences are the
// registry's own: the platform defines none.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Runtime.h"
#include "platform/render/AnimatedMeshPlayer.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/SceneSteps.h"

namespace bh {
namespace {

// A stand-in for a game's sequence: boxes of growing size, one per frame.
constexpr int kWaveFrames = 24;
MeshSequence growingBoxes() {
    MeshSequence frames;
    for (int i = 0; i < kWaveFrames; ++i) frames.push_back(makeBox(glm::vec3(1.0f + 0.1f * static_cast<float>(i))));
    return frames;
}

class AnimatedMesh : public ::testing::Test {
protected:
    AnimatedMesh() {
        registerRenderComponents(registry);
        meshes().defineSequence("wave", growingBoxes);
    }
    MeshLibrary& meshes() { return registry.extension<MeshLibrary>(); }

    std::string load(const std::string& text) {
        auto job = content.startLoadFromText("flags.json", text, runtime);
        return test::finishLoadInto(runtime, *job);
    }
    // Two flags on poles; the second plays on a renderer of another object.
    std::string loadFlags(float speed = 10.0f, const char* clip = "\"wave\"") {
        return load(std::string(R"({"objects": [
            {"name": "Flag", "components": [{"type": "MeshRenderer"},
                {"type": "AnimatedMeshPlayer", "fields": {"clip": )") + clip + R"(, "speed": )" + std::to_string(speed) + R"(}}]},
            {"name": "Cloth", "components": [{"type": "MeshRenderer"}]},
            {"name": "Flag2", "components": [
                {"type": "AnimatedMeshPlayer", "fields": {"clip": "wave", "renderer": "/Cloth"}}]}]})");
    }
    AnimatedMeshPlayer& player(const char* path) {
        return *runtime.scene()->find(path)->getComponent<AnimatedMeshPlayer>();
    }
    void run(double seconds) {
        const int n = static_cast<int>(seconds / 0.02 + 0.5);
        for (int i = 0; i < n; ++i) test::stepFrame(clock, runtime, 0.02);
    }

    ComponentRegistry registry;
    ContentLibrary content{registry, std::filesystem::temp_directory_path()};
    ManualClock clock;
    Runtime runtime{clock};
};

TEST_F(AnimatedMesh, PlaysItsFramesAtTheSpeedTheGameSetsAndLoops) {
    ASSERT_EQ(loadFlags(10.0f), "");
    AnimatedMeshPlayer& flag = player("Flag");
    ASSERT_EQ(flag.frameCount(), kWaveFrames);
    const MeshRenderer& renderer = *runtime.scene()->find("Flag")->getComponent<MeshRenderer>();
    EXPECT_EQ(renderer.mesh(), flag.sequence()->at(0));  // the first frame shows at once

    run(0.51);  // 10 frames a second
    EXPECT_EQ(flag.frame(), 5);
    EXPECT_EQ(renderer.mesh(), flag.sequence()->at(5));

    flag.setSpeed(30.0f);
    run(0.2);
    EXPECT_EQ(flag.frame(), 11);
    EXPECT_EQ(flag.getSpeed(), 30.0f);

    run(0.5);  // 15 more: past the last frame and round again
    EXPECT_EQ(flag.frame(), (11 + 15) % kWaveFrames);

    // The default speed of a player that names none.
    EXPECT_EQ(player("Flag2").getSpeed(), AnimatedMeshPlayer::kDefaultSpeed);
}

TEST_F(AnimatedMesh, SpeedZeroAndAPausedGameHoldTheFrame) {
    ASSERT_EQ(loadFlags(10.0f), "");
    AnimatedMeshPlayer& flag = player("Flag");
    run(0.31);
    ASSERT_EQ(flag.frame(), 3);
    flag.setSpeed(0.0f);
    run(2.0);
    EXPECT_EQ(flag.frame(), 3);

    flag.setSpeed(10.0f);
    runtime.time().setTimeScale(0.0f);  // frames of game time, not real time
    run(2.0);
    EXPECT_EQ(flag.frame(), 3);
    runtime.time().setTimeScale(1.0f);
    run(0.2);
    EXPECT_EQ(flag.frame(), 5);
}

TEST_F(AnimatedMesh, EveryPlayerSharesTheOneCachedSequence) {
    ASSERT_EQ(loadFlags(), "");
    AnimatedMeshPlayer& a = player("Flag");
    AnimatedMeshPlayer& b = player("Flag2");
    ASSERT_NE(a.sequence(), nullptr);
    EXPECT_EQ(a.sequence(), b.sequence());
    EXPECT_EQ(a.sequence(), meshes().sequence("wave"));
    EXPECT_EQ(b.target(), runtime.scene()->find("Cloth")->getComponent<MeshRenderer>());
    std::set<const Mesh*> distinct;
    for (const auto& m : *a.sequence()) distinct.insert(m.get());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kWaveFrames));
}

TEST_F(AnimatedMesh, AClipNoOneDefinedIsAContentError) {
    const std::string error = loadFlags(10.0f, "\"flagwave\"");
    EXPECT_NE(error.find("flags.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Flag"), std::string::npos) << error;
    EXPECT_NE(error.find("AnimatedMeshPlayer.clip"), std::string::npos) << error;
    EXPECT_NE(error.find("wave"), std::string::npos) << error;  // what it could have been
    EXPECT_NE(error.find("\"flagwave\""), std::string::npos) << error;
    EXPECT_NE(loadFlags(10.0f, "3"), "");

    // Asked for at run time, the player says so and keeps playing what it had.
    ASSERT_EQ(loadFlags(), "");
    AnimatedMeshPlayer& flag = player("Flag");
    EXPECT_FALSE(flag.setClip("banner"));
    EXPECT_EQ(flag.sequence(), meshes().sequence("wave"));
    EXPECT_EQ(runtime.log().lines().back(), "AnimatedMeshPlayer on /Flag: no mesh sequence named \"banner\"");
}

TEST_F(AnimatedMesh, SequencesDefinedByTheGameCanBeNamedInContent) {
    int made = 0;
    ASSERT_TRUE(meshes().defineSequence("blink", [&made] {
        ++made;
        return MeshSequence{makeBox(), makeSphere()};
    }));
    EXPECT_FALSE(meshes().defineSequence("blink", [] { return MeshSequence{}; }));  // taken
    EXPECT_FALSE(meshes().defineSequence("wave", [] { return MeshSequence{}; }));
    ASSERT_EQ(loadFlags(10.0f, "\"blink\""), "");
    AnimatedMeshPlayer& flag = player("Flag");
    EXPECT_EQ(flag.frameCount(), 2);
    run(0.31);
    EXPECT_EQ(flag.frame(), 1);
    EXPECT_TRUE(flag.setClip("wave"));
    EXPECT_EQ(flag.frame(), 0);
    EXPECT_EQ(flag.frameCount(), kWaveFrames);
    EXPECT_EQ(made, 1);
}

TEST_F(AnimatedMesh, EachRegistryKeepsItsOwnSequencesAndThePlatformDefinesNone) {
    ComponentRegistry bare;
    registerRenderComponents(bare);
    EXPECT_TRUE(bare.extension<MeshLibrary>().sequenceNames().empty());
    EXPECT_FALSE(bare.extension<MeshLibrary>().hasSequence("wave"));  // defined in the fixture's only
    ContentLibrary other{bare, std::filesystem::temp_directory_path()};
    auto job = other.startLoadFromText("bare.json", R"({"objects": [{"name": "Flag", "components": [
        {"type": "MeshRenderer"}, {"type": "AnimatedMeshPlayer", "fields": {"clip": "wave"}}]}]})", runtime);
    while (!job->step()) {
    }
    EXPECT_NE(job->error().find("none defined"), std::string::npos) << job->error();
}

}  // namespace
}  // namespace bh
