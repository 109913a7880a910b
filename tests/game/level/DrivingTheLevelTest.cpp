// A player drives the real level systems with a spawned truck through each of the controls: the
// on-screen wheel, the steer buttons and tilt of the stored layout (fingers go in as input events
// and reach the HUD through the event system, as in the game), the desktop keys and a pad.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/profile/ProfileKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiInput.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/HudHarness.h"

namespace bh::test {
namespace {

enum class Hands { Wheel, Buttons, Tilt, Keys, Pad };

struct PlayedHud : HudHarness {
    InputSystem inputSystem{runtime, false};
    // Takes the Input owned by inputSystem, so it must stay declared after it: members are built
    // in declaration order.
    UiInput ui{runtime, inputSystem.input()};

    explicit PlayedHud(int layout) {
        // The layout is stored before startHud, because the level picks its control group and
        // steering source from the profile as it is created.
        store.setInt(profile::gameController, layout);
        runtime.addSystem(inputSystem);
        runtime.addSystem(ui);
        startHud();
    }
    // Takes the systems out in the reverse order of adding, while they still exist: the members
    // are destroyed after this body runs, and the base class after them.
    ~PlayedHud() {
        runtime.removeSystem(ui);
        runtime.removeSystem(inputSystem);
    }
    Input& input() { return inputSystem.input(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame(1.0 / 60.0);
    }
    // The offset is added before the conversion, so it is in the HUD's units, not in screen
    // points.
    glm::vec2 onScreen(const std::string& path, const glm::vec2& offset = {}) { return screenPoint(centreOf(hud(path)) + offset); }
    // Frames run after each event, so the press has been handled before the release goes in.
    void tap(PointerSource finger, const glm::vec2& at) {
        input().inject(PointerDown{finger, at});
        frames(2);
        input().inject(PointerUp{finger, at});
        frames(2);
    }
    VehicleController& truckController() { return *truck().getComponent<VehicleController>(); }
    // Yaw in degrees: atan2(x, z) is 0 when the truck faces +z and 90 when it faces +x.
    float heading() {
        const glm::vec3 f = truck().transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    bool promptShown() { return scene().findIncludingInactive(hud("EnginePrompt").c_str())->activeInHierarchy(); }
};

// Separate pointers, so that the pedal can stay pressed while another finger steers.
constexpr PointerSource kPedalFinger = 1;
constexpr PointerSource kSteerFinger = 2;
constexpr PointerSource kTapFinger = 3;

TEST(DrivingTheLevel, EachControlStartsTheTruckAndTurnsIt) {
    const struct Case {
        Hands hands;
        int layout;
        const char* name;
    } cases[] = {{Hands::Wheel, 0, "the on-screen wheel"}, {Hands::Buttons, 1, "the steer buttons"}, {Hands::Tilt, 2, "tilt"},
                 {Hands::Keys, 0, "the keys"}, {Hands::Pad, 1, "a pad's stick and triggers"}};
    float firstTurn = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedHud h(c.layout);
        VehicleController& v = h.truckController();
        ASSERT_FALSE(v.engineRunning());
        EXPECT_TRUE(h.promptShown()) << "the job starts with a hint at the engine button";

        // Start the engine and pull away.
        if (c.hands == Hands::Keys) {
            // Neither the keys nor the pad press the engine button or move the lever: the throttle
            // alone has to start the engine and put the truck in gear.
            h.input().inject(KeyChange{Key::W, true});
        } else if (c.hands == Hands::Pad) {
            h.input().inject(GamepadAxisChange{GamepadAxis::RightTrigger, 1.0f});
        } else {
            h.tap(kTapFinger, h.onScreen("EngineButton"));
            ASSERT_TRUE(v.engineRunning());
            h.tap(kTapFinger, h.onScreen("GearLever", {0.0f, 110.0f}));  // the lever's D
            // No PointerUp follows, so the pedal stays held through the steering below.
            h.input().inject(PointerDown{kPedalFinger, h.onScreen("Throttle")});
        }
        h.frames(120);
        EXPECT_TRUE(v.engineRunning());
        EXPECT_FALSE(h.promptShown());
        EXPECT_GT(v.currentGear(), 0);
        EXPECT_GT(v.forwardSpeed(), 1.0f);
        EXPECT_LT(std::abs(v.steeringAngle()), 0.5f) << "straight until steered";

        // Steer right and hold it.
        const float before = h.heading();
        switch (c.hands) {
            case Hands::Wheel: {
                // A finger takes the wheel at its top and turns it a quarter round, clockwise.
                const glm::vec2 centre = h.centreOf(h.hud("Steering/Wheel"));
                h.input().inject(PointerDown{kSteerFinger, h.screenPoint(centre + glm::vec2(0.0f, 150.0f))});
                h.frames(1);
                for (int step = 1; step <= 9; ++step) {
                    // Angles run counter-clockwise from the right, so the top is 90 degrees; step
                    // 1 gives 80 and step 9 gives 0, which puts the finger right of the centre
                    // after a quarter turn.
                    const float a = glm::radians(90.0f - 10.0f * static_cast<float>(step));
                    h.input().inject(PointerMove{kSteerFinger, h.screenPoint(centre + 150.0f * glm::vec2(std::cos(a), std::sin(a)))});
                    h.frames(1);
                }
                EXPECT_NEAR(h.at<SteeringWheel>(h.hud("Steering/Wheel")).angle(), 90.0f, 0.5f);
                break;
            }
            case Hands::Buttons: h.input().inject(PointerDown{kSteerFinger, h.onScreen("Buttons/SteerRight")}); break;
            // A reading of about unit length, tipped roughly 17 degrees from flat: atan(0.3 /
            // 0.95).
            case Hands::Tilt: h.input().inject(AccelerometerReading{{0.3f, 0.0f, -0.95f}}); break;
            case Hands::Keys: h.input().inject(KeyChange{Key::D, true}); break;
            case Hands::Pad: h.input().inject(GamepadAxisChange{GamepadAxis::LeftX, 1.0f}); break;
        }
        // Three seconds at a sixtieth each, with the steering input still held.
        h.frames(180);
        EXPECT_GT(v.steeringAngle(), 5.0f) << "the front wheels turn right";
        const float turn = h.heading() - before;
        EXPECT_GT(std::abs(turn), 10.0f) << "and the truck turns";
        if (firstTurn == 0.0f) firstTurn = turn;
        // The product is positive only when both turns have the same sign, so each control has to
        // turn the truck the way the first case did.
        EXPECT_GT(turn * firstTurn, 0.0f) << "the same way each time";
    }
}

}  // namespace
}  // namespace bh::test
