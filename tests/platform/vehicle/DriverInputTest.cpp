#include <gtest/gtest.h>

#include "platform/vehicle/DriverInput.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/DrivingControls.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RigBuilder.h"

namespace bh {
namespace {

struct Harness {
    ManualClock clock;
    Runtime runtime{clock};
    InputSystem input{runtime, false};
    DrivingControls touch;
    Scene& scene = runtime.createScene("drive");
    GameObject& truck = test::RigBuilder::buildTruck(scene, 0, {0, 0, 0}, 0.0f);
    VehicleController& controller = *truck.getComponent<VehicleController>();

    Harness() {
        runtime.addSystem(input);
        runtime.services().provide(touch);
        // The truck's template carries the player's DriverInput.
        EXPECT_NE(truck.getComponent<DriverInput>(), nullptr);
    }
    void frame() {
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
};

TEST(DriverInput, TheOnScreenControlsReachTheTruckEachFrame) {
    Harness h;
    h.frame();
    h.touch.wheel = -0.4f;
    h.touch.steerRight = true;
    h.touch.tilt = 0.25f;
    h.touch.throttle = 1.0f;
    h.frame();
    const VehicleInput& in = h.controller.input();
    EXPECT_EQ(in.wheelAngle, -0.4f);
    EXPECT_TRUE(in.steerRight);
    EXPECT_FALSE(in.steerLeft);
    EXPECT_EQ(in.tilt, 0.25f);
    EXPECT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.brake, 0.0f);

    h.touch = {};
    h.frame();
    EXPECT_EQ(h.controller.input().throttle, 0.0f);
    EXPECT_EQ(h.controller.input().wheelAngle, 0.0f);
}

TEST(DriverInput, DesktopKeysDriveTooAndLetGoWhenReleased) {
    Harness h;
    h.frame();
    h.input.input().inject(KeyChange{Key::S, true});
    h.input.input().inject(KeyChange{Key::Space, true});
    h.frame();
    EXPECT_EQ(h.controller.input().brake, 1.0f);
    EXPECT_EQ(h.controller.input().handbrake, 1.0f);
    h.input.input().inject(KeyChange{Key::S, false});
    h.input.input().inject(KeyChange{Key::Space, false});
    h.frame();
    EXPECT_EQ(h.controller.input().brake, 0.0f);
    EXPECT_EQ(h.controller.input().handbrake, 0.0f);
}

}  // namespace
}  // namespace bh
