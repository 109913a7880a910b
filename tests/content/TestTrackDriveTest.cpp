// A player on the test track: the keys alone drive the truck, as they do in the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/SceneSteps.h"

namespace bh {
namespace {

// Key changes are injected into the input system and the manual clock is stepped by hand, so no
// real time is involved. The phases build on each other: braking starts from the speed the W key
// left, and reversing from the stand that braking reached.
TEST(TestTrack, TheKeysDriveTheTruckForwardBrakeItAndBackItUp) {
    ComponentRegistry registry;
    registerGameComponents(registry);
    ContentLibrary content(registry, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content");
    ASSERT_EQ(content.open(), "");
    ManualClock clock;
    Runtime runtime(clock);
    InputSystem input(runtime, false);
    runtime.addSystem(input);
    runtime.setSceneSource(&content);
    ASSERT_EQ(runtime.loadSceneNow(content.buildIndexOf("scenes/TestTrack.json")), "");
    // Steps of 0.02 s make 50 frames a second: frames(6.0) runs 300 and frames(0.1) runs 5.
    auto frames = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) test::stepFrame(clock, runtime, 0.02);
    };

    GameObject* truck = runtime.scene()->find("PlayerTruck");
    ASSERT_NE(truck, nullptr);
    auto* controller = truck->getComponent<VehicleController>();
    frames(1.0);  // settle on the springs
    EXPECT_TRUE(controller->engineRunning());
    // Taken after settling, so the drop onto the springs is not measured. The dot product with the
    // starting direction counts only distance gained forwards; rolling back would make it
    // negative.
    const glm::vec3 start = truck->transform().position();
    const glm::vec3 ahead = truck->transform().forward();

    input.input().inject(KeyChange{Key::W, true});
    frames(6.0);
    input.input().inject(KeyChange{Key::W, false});
    const float travelled = glm::dot(truck->transform().position() - start, ahead);
    EXPECT_GT(travelled, 5.0f);
    EXPECT_GT(controller->forwardSpeed(), 1.0f);

    // The back key brakes to a stand, then backs the truck up.
    input.input().inject(KeyChange{Key::S, true});
    // Counts simulated seconds. The limit ends the loop for a truck that never slows down, and the
    // check after it then fails.
    double braking = 0.0;
    while (controller->forwardSpeed() > 0.3f && braking < 8.0) {
        frames(0.1);
        braking += 0.1;
    }
    EXPECT_LT(braking, 8.0);
    frames(4.0);
    EXPECT_LT(controller->currentGear(), 0);
    EXPECT_LT(controller->forwardSpeed(), -0.5f);
}

}  // namespace
}  // namespace bh
