/*
 * Checks that a gear lever, the vehicle's current gear and the on-screen knob agree with each
 * other, whichever route the last shift took. The tests compare places, the sign of a gear: -1, 0
 * or 1 for R, N and D. One test crosses a table of starting states with the three targets, and the
 * others cover requests that must shift nothing, finger input and a cancelled touch. Each test
 * builds a level and calls startHud before looking anything up, because that call loads the scene
 * and runs the first frame. Knob checks come after a further frame, while gear and position are
 * read straight after the call or event.
 */
#include <functional>
#include <string>

#include "game/level/GameManager.h"
#include "game/level/GearLever.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/HudHarness.h"

namespace bh::test {
namespace {

// Collapses all forward gears into one place, so third gear gives 1 and compares equal to a lever
// target of 1.
int place(int gear) { return gear < 0 ? -1 : (gear > 0 ? 1 : 0); }

struct LeverStart {
    const char* name;
    // Takes all three objects so that a start can shift through the lever, the manager or the
    // vehicle directly, including ways that bypass the lever.
    std::function<void(GearLever&, GameManager&, VehicleController&)> reach;
};

// Every state the lever operations can leave behind, and the shifts made past them.
const LeverStart kStarts[] = {
    {"a fresh level", [](GearLever&, GameManager&, VehicleController&) {}},
    {"the lever in D", [](GearLever& l, GameManager&, VehicleController&) { l.MoveTo(1); }},
    {"the lever in R", [](GearLever& l, GameManager&, VehicleController&) { l.MoveTo(-1); }},
    {"the lever back in N from R", [](GearLever& l, GameManager&, VehicleController&) { l.MoveTo(-1); l.MoveTo(0); }},
    {"the lever back in N from D", [](GearLever& l, GameManager&, VehicleController&) { l.MoveTo(1); l.MoveTo(0); }},
    {"R, D, R, D in a row", [](GearLever& l, GameManager&, VehicleController&) {
         for (int p : {-1, 1, -1, 1}) l.MoveTo(p);
     }},
    {"first gear engaged twice", [](GearLever&, GameManager& m, VehicleController&) { m.GearNeutral(); m.GearNeutral(); }},
    {"reverse armed after first gear", [](GearLever&, GameManager& m, VehicleController&) { m.GearNeutral(); m.GearReverse(); }},
    {"reverse armed after reverse gear", [](GearLever&, GameManager& m, VehicleController&) {
         m.GearNeutral();
         m.GearReverse();
         m.GearNeutral();
         m.GearReverse();
     }},
    {"reverse selected by the keys", [](GearLever&, GameManager&, VehicleController& v) { v.shiftTo(-1); }},
    {"third gear chosen by the gearbox", [](GearLever& l, GameManager&, VehicleController& v) { l.MoveTo(1); v.shiftTo(3); }},
};

// Runs 11 starts against 3 targets, 33 levels in all.
TEST(GearLever, ReachesReverseNeutralAndDriveFromEveryGearAndLeverState) {
    for (const LeverStart& start : kStarts) {
        for (int target : {-1, 0, 1}) {
            SCOPED_TRACE(std::string(start.name) + " -> " + std::to_string(target));
            // Built inside the inner loop so that no gear or armed reverse carries over from the
            // previous combination.
            HudHarness h;
            h.startHud();
            auto& lever = h.at<GearLever>(HudHarness::hud("GearLever"));
            auto& manager = h.at<GameManager>("/LevelSystems/GameManager");
            // The starts act on this manager while the target goes through the lever, so the gear
            // checks mean something only if both share it.
            ASSERT_EQ(lever.manager, &manager);
            VehicleController* truck = manager.vController;
            ASSERT_NE(truck, nullptr);
            start.reach(lever, manager, *truck);
            // Read after the start and before the move, since the last check depends on it. From
            // third gear, target 1 expects 3 to remain because place(3) is already 1, while target
            // -1 expects -1.
            const int before = truck->currentGear();

            lever.MoveTo(target);

            EXPECT_EQ(place(truck->currentGear()), target);
            EXPECT_EQ(lever.position(), target);
            // The lever's own shifts are first gear and the first reverse gear; a place it is
            // already in keeps its gear.
            EXPECT_EQ(truck->currentGear(), place(before) == target ? before : target);
        }
    }
}

TEST(GearLever, AskingForThePlaceItIsInShiftsNothingAndOtherNumbersAreIgnored) {
    HudHarness h;
    h.startHud();
    auto& lever = h.at<GearLever>(HudHarness::hud("GearLever"));
    auto& manager = h.at<GameManager>("/LevelSystems/GameManager");
    lever.MoveTo(1);
    // Fourth gear makes an unwanted shift visible: had the lever engaged first again, the gear
    // would drop from 4 to 1.
    manager.vController->shiftTo(4);
    // Both values are captured after the setup shifts, so the final comparisons cover the four
    // requests below and nothing earlier.
    const int previous = manager.previousGear;
    const bool armed = manager.isGearShift;
    // 1 is the place the lever is already in; 2, -2 and 7 lie outside -1 to 1. They run in
    // sequence on one lever, with no reset between them.
    for (int p : {1, 2, -2, 7}) {
        lever.MoveTo(p);
        EXPECT_EQ(manager.vController->currentGear(), 4) << p;
    }
    EXPECT_EQ(manager.previousGear, previous);
    EXPECT_EQ(manager.isGearShift, armed);
}

TEST(GearLever, AFingerLettingGoNearAPlaceSelectsItAndTheKnobFollowsTheGear) {
    HudHarness h;
    h.startHud();
    const std::string path = HudHarness::hud("GearLever");
    auto& lever = h.at<GearLever>(path);
    auto& knob = *lever.knob;
    // In canvas units, like the lever's Y offsets added to it; screenPoint converts the sum to the
    // pixels that pointer events take.
    const glm::vec2 centre = h.centreOf(path);
    EventSystem& events = h.events();

    // A tap near the D end.
    events.pointerDown(1, h.screenPoint(centre + glm::vec2(0, lever.driveY - 10)));
    events.pointerUp(1, h.screenPoint(centre + glm::vec2(0, lever.driveY - 10)));
    EXPECT_EQ(lever.position(), 1);
    h.frame();
    EXPECT_FLOAT_EQ(knob.anchoredY(), lever.driveY);

    // A drag from D down past the R end: the knob stays on the lever and R is chosen.
    events.pointerDown(2, h.screenPoint(centre + glm::vec2(0, lever.driveY)));
    // The middle of the lever is offset 0, where the held knob is expected to match neutralY while
    // the gear stays in D.
    events.pointerMove(2, h.screenPoint(centre + glm::vec2(0, 0)));
    h.frame();
    EXPECT_FLOAT_EQ(knob.anchoredY(), lever.neutralY);
    EXPECT_EQ(lever.position(), 1);  // nothing changes while the finger holds it
    // 30 units sideways and 200 past the R end, so the knob check fails if the finger's position
    // is followed without a limit.
    events.pointerMove(2, h.screenPoint(centre + glm::vec2(30, lever.reverseY - 200)));
    h.frame();
    EXPECT_FLOAT_EQ(knob.anchoredY(), lever.reverseY);
    events.pointerUp(2, h.screenPoint(centre + glm::vec2(30, lever.reverseY - 200)));
    EXPECT_EQ(lever.position(), -1);

    // Shifted another way, the knob shows it.
    lever.manager->vController->shiftTo(0);
    // The shift above went to the vehicle, not the lever, so the knob is given a frame to pick it
    // up.
    h.frame();
    EXPECT_FLOAT_EQ(knob.anchoredY(), lever.neutralY);
}

TEST(GearLever, ALostFingerChangesNothing) {
    HudHarness h;
    h.startHud();
    const std::string path = HudHarness::hud("GearLever");
    auto& lever = h.at<GearLever>(path);
    const glm::vec2 centre = h.centreOf(path);
    // Pressed right on R, where letting go would be expected to select -1. Staying at 0 therefore
    // shows that a cancel is not treated as a release.
    h.events().pointerDown(1, h.screenPoint(centre + glm::vec2(0, lever.reverseY)));
    h.events().cancel(1);
    EXPECT_EQ(lever.position(), 0);
    h.frame();
    EXPECT_FLOAT_EQ(lever.knob->anchoredY(), lever.neutralY);
}

}  // namespace
}  // namespace bh::test
