// The banner flag: the game defines it for its content, and its frames wave a cloth that stays
// on its pole.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "game/world/FlagWave.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/MeshLibrary.h"

namespace bh {
namespace {

TEST(FlagWave, TheGameDefinesItForItsContent) {
    ComponentRegistry registry;
    registerGameComponents(registry);
    MeshLibrary& meshes = registry.extension<MeshLibrary>();
    ASSERT_TRUE(meshes.hasSequence(kFlagWaveSequence));
    const auto frames = meshes.sequence(kFlagWaveSequence);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->size(), static_cast<std::size_t>(kFlagWaveFrames));
    EXPECT_EQ(meshes.sequence(kFlagWaveSequence), frames);  // made once, shared by every player
}

TEST(FlagWave, EveryFrameSwingsTheClothWhileTheEdgeOnThePoleStaysPut) {
    const MeshSequence frames = makeFlagWave();
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFlagWaveFrames));
    std::set<const Mesh*> distinct;
    for (const auto& m : frames) {
        ASSERT_NE(m, nullptr);
        distinct.insert(m.get());
        float swing = 0.0f;
        for (const MeshVertex& v : m->vertices()) {
            if (v.position.x == 0.0f) {
                EXPECT_EQ(v.position.z, 0.0f);
            }
            swing = std::max(swing, std::abs(v.position.z));
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        EXPECT_GT(swing, 0.01f);
        EXPECT_NEAR(m->bounds().max.x, 1.0f, 1e-4f);  // 1 m long
        EXPECT_NEAR(m->bounds().max.y - m->bounds().min.y, 0.6f, 1e-4f);  // 0.6 m high
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kFlagWaveFrames));
    EXPECT_EQ(makeFlagWave(0).size(), 1u);
}

}  // namespace
}  // namespace bh
