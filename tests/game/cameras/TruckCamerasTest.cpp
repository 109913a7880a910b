/*
 * Loads the small level with a chosen truck and checks its chase view, cabin view and rear mirror.
 * The harness stores the truck id, adds a HUD and an extra camera to the scene, loads it and steps
 * two frames. Tests then switch views through the HUD button, the camera key or the truck's own
 * camera component, step more frames, and read which objects are active and where the cameras
 * stand. The framing test instead projects points of the rig onto a screen, to judge what the
 * chase view shows alone, with a trailer and in reverse.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/cameras/CabinMirror.h"
#include "game/cameras/CameraCol.h"
#include "game/cameras/CameraInsideVehicle.h"
#include "game/cameras/cabinCamera.h"
#include "game/level/TruckButtons.h"
#include "game/profile/ProfileKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleCameras.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "tests/game/level/LevelHarness.h"
#include "tests/support/RigBuilder.h"

namespace bh::test {
namespace {

// The small level with the HUD's truck buttons and the keyboard, as the game feeds them.
struct TruckCameraLevel : LevelHarness {
    InputSystem inputSystem{runtime, false};

    explicit TruckCameraLevel(int truckId) {
        runtime.addSystem(inputSystem);
        // The id is stored before the scene is loaded, so that it is already there when the level
        // starts and looks for its truck.
        store.setInt(profile::CurrentTruckID, truckId);
        nlohmann::json scene = levelScene();
        scene["objects"].push_back(
            {{"name", "HUD"}, {"components", nlohmann::json::array({{{"type", "TruckButtons"}, {"fields", {{"playerSpawner", "/Spawner"}}}}})}});
        // A mirror-like view drawing to the screen early: it must never become the main view.
        scene["objects"].push_back(
            {{"name", "Mirror"}, {"components", nlohmann::json::array({{{"type", "Camera"}, {"fields", {{"depth", -5}}}}})}});
        // The result is kept rather than asserted, since a fatal gtest assertion cannot be used in
        // a constructor. Each test therefore asserts that it is empty before it touches the truck.
        loaded = load(scene);
        frame();
        frame();
    }
    // This body runs before the members are destroyed and before the base class with its runtime
    // goes, so the runtime does not keep a system that no longer exists.
    ~TruckCameraLevel() { runtime.removeSystem(inputSystem); }

    // One frame sees the key down and the next sees it up, so a later call counts as a new press.
    void pressKey(Key key) {
        inputSystem.input().inject(KeyChange{key, true});
        frame();
        inputSystem.input().inject(KeyChange{key, false});
        frame();
    }
    GameObject& chase() { return part("ChaseCamera"); }
    GameObject& cabin() { return part("CabinCamera"); }
    // An object of the truck by its path below the truck, "Driver/ArmL".
    GameObject& part(const std::string& path) {
        Transform* t = &truck().transform();
        // Walks down one name at a time. For "Driver/ArmL", from = 0 and to = 6 give "Driver",
        // then from = 7 and to = 11 give "ArmL", and from = 12 ends the loop. The min turns "no
        // more slashes" into the end of the string, and a child that is not found ends the walk
        // with t null.
        for (std::size_t from = 0; t && from <= path.size();) {
            const std::size_t to = std::min(path.find('/', from), path.size());
            t = t->find(std::string_view(path).substr(from, to - from));
            from = to + 1;
        }
        // The method returns a reference and so has no null to give back; the exception names the
        // missing path in the test output.
        if (!t) throw std::runtime_error("no " + path + " on the truck");
        return t->gameObject();
    }
    Camera* mainCamera() { return Camera::main(scene()); }

    // Only the chosen view is live, it is the one the game looks through, and the cab shows as it
    // should from there: hands only from the seat, the windscreen only from outside.
    void expectView(bool inside) {
        // Asks for activity in the hierarchy, so a view under an inactive parent counts as off
        // even if its own flag is on.
        EXPECT_EQ(chase().activeInHierarchy(), !inside);
        EXPECT_EQ(cabin().activeInHierarchy(), inside);
        EXPECT_EQ(mainCamera(), (inside ? cabin() : chase()).getComponent<Camera>());
        EXPECT_EQ(truck().getComponent<VehicleCameras>()->insideVehicle(), inside);
        EXPECT_EQ(part("Driver/ArmL").activeInHierarchy(), inside);
        EXPECT_EQ(part("Driver/ArmR").activeInHierarchy(), inside);
        EXPECT_EQ(part("Cab/Windscreen").activeInHierarchy(), !inside);
    }

    // The loader's error text, empty when the scene loaded.
    std::string loaded;
};

TEST(TruckCameras, TheHudCameraButtonSwitchesBetweenTheChaseViewAndTheCabinView) {
    TruckCameraLevel level(0);
    ASSERT_EQ(level.loaded, "");
    level.expectView(false);
    auto& buttons = *level.object("/HUD").getComponent<TruckButtons>();

    buttons.NextCamera();
    level.frame();
    level.expectView(true);

    buttons.NextCamera();
    level.frame();
    level.expectView(false);
}

TEST(TruckCameras, FromTheSeatTheHandsHoldTheWheelAndTheRearMirrorShowsAndTheDriverFigureOnlyFromOutside) {
    // The setting reads the opposite way to its name: 0 shows the hands from the seat and 1 leaves
    // them hidden.
    for (const int showHands : {0, 1}) {
        SCOPED_TRACE("showHands " + std::to_string(showHands));
        TruckCameraLevel level(2);
        ASSERT_EQ(level.loaded, "");
        // Written after the level's first frames and before the first switch of view, so the
        // choice has to be read from the store from then on.
        level.store.setInt(profile::showHands, showHands);
        auto& buttons = *level.object("/HUD").getComponent<TruckButtons>();
        // In, out and in again: the second entry shows that leaving the seat undid nothing for
        // good, and the loop ends inside, with the mirror on for the checks below.
        for (const bool inside : {true, false, true}) {
            buttons.NextCamera();
            level.frame();
            // Fatal, because the checks that follow mean nothing in the wrong view.
            ASSERT_EQ(level.cabin().activeInHierarchy(), inside);
            // "showHands" 1: the hands stay as the truck was built, hidden.
            EXPECT_EQ(level.part("Driver/ArmL").activeInHierarchy(), inside && showHands == 0);
            EXPECT_EQ(level.part("Driver/ArmR").activeInHierarchy(), inside && showHands == 0);
            EXPECT_EQ(level.part("Driver/Figure").activeInHierarchy(), !inside);
            EXPECT_EQ(level.part("MirrorCamera").activeInHierarchy(), inside);
            EXPECT_EQ(level.part("Driver/RearMirror").activeInHierarchy(), inside);
        }
        // The mirror's glass shows what its camera draws.
        const CabinMirror& mirror = *level.part("MirrorCamera").getComponent<CabinMirror>();
        // Checked first and fatally: with a null picture, the two comparisons below could pass by
        // matching null with null.
        ASSERT_NE(mirror.picture(), nullptr);
        EXPECT_EQ(level.part("MirrorCamera").getComponent<Camera>()->targetTexture(), mirror.picture());
        EXPECT_EQ(mirror.glass->material(0)->mainTexture(), mirror.picture());
        // The mirror camera is live together with the cabin camera here, so it must not be taken
        // for the main view.
        EXPECT_NE(Camera::main(level.scene()), level.part("MirrorCamera").getComponent<Camera>());

        // The hands turn with the wheel, the whole way to full lock and back.
        Transform& wheel = level.part("Driver/SteeringWheel").transform();
        Transform& hand = level.part("Driver/ArmL").transform();
        // A copy, not a reference, because hand turns during the loop and each pose is compared
        // with this one.
        const glm::quat rest = hand.localRotation();
        for (const float steer : {1.0f, -1.0f, 0.0f}) {
            level.inputSystem.input().setAxisOverride("Horizontal", steer);
            // Steering moves gradually, so 150 frames give it time to reach the lock, cross to the
            // other side and come back to the middle.
            for (int i = 0; i < 150; ++i) level.frame();
            // The angle of inverse(wheel) * hand is the turn still separating the two, so near
            // zero means that they share one local rotation. This is checked with the hands hidden
            // as well.
            EXPECT_LT(glm::angle(glm::inverse(wheel.localRotation()) * hand.localRotation()), 1e-3f) << steer;
            // Compares two truths: the hand must be more than 20 degrees from rest at either lock,
            // and must not be once the steering is centred.
            EXPECT_EQ(glm::angle(glm::inverse(rest) * hand.localRotation()) > glm::radians(20.0f), steer != 0.0f) << steer;
        }
    }
}

TEST(TruckCameras, TheCameraKeySwitchesViewsOncePerPress) {
    TruckCameraLevel level(4);
    ASSERT_EQ(level.loaded, "");
    // The level starts in the chase view, so the first press leads into the cab and the held press
    // below leads out again.
    level.pressKey(Key::C);
    level.expectView(true);
    // Holding the key does not keep cycling.
    level.inputSystem.input().inject(KeyChange{Key::C, true});
    for (int i = 0; i < 5; ++i) level.frame();
    level.expectView(false);
    // Letting go must not count as another press.
    level.inputSystem.input().inject(KeyChange{Key::C, false});
    level.frame();
    level.expectView(false);
}

TEST(TruckCameras, TheChaseCameraOrbitsBehindAndAboveTheTruckAndTheCabinViewLooksAheadFromTheSeat) {
    TruckCameraLevel level(2);
    ASSERT_EQ(level.loaded, "");
    // Gives the truck and the smoothed camera time to settle before positions are measured.
    for (int i = 0; i < 30; ++i) level.frame();
    const Transform& truck = level.truck().transform();
    // In the truck's own space +z is ahead and +y is up, so the limits below hold wherever the
    // truck stands and whichever way it faces.
    const glm::vec3 chaseAt = truck.inverseTransformPoint(level.chase().transform().position());
    EXPECT_LT(chaseAt.z, -5.0f) << "behind the truck";
    EXPECT_GT(chaseAt.y, 4.0f) << "above it";
    EXPECT_NEAR(chaseAt.x, 0.0f, 0.5f);
    EXPECT_GT(glm::dot(level.chase().transform().forward(), truck.forward()), 0.9f) << "looking the way the truck goes";

    // Index 1 is the cabin view and 0 the chase view, the order that the template test checks.
    level.truck().getComponent<VehicleCameras>()->SetCamera(1);
    for (int i = 0; i < 30; ++i) level.frame();
    const glm::vec3 seat = truck.inverseTransformPoint(level.cabin().transform().position());
    EXPECT_NEAR(seat.x, -0.5f, 0.05f);
    EXPECT_NEAR(seat.y, 2.6f, 0.05f);
    const glm::vec3 look = level.cabin().transform().forward();
    // Both vectors have unit length, so a dot product above 0.9 means that they are less than
    // about 26 degrees apart.
    EXPECT_GT(glm::dot(look, truck.forward()), 0.9f);
    EXPECT_LT(look.y, 0.0f) << "a little down, at the road and the dashboard";
}

// What the chase view shows of the rig, on a 16:9 screen.
struct Framing {
    glm::vec3 at;        // the camera in the truck's own space
    float lookAlong;     // its forward along the truck's forward
    bool seesTruck, seesTrailerEnd, seesAhead, seesBehindTheEnd;
};

// Pass a null trailer for the truck alone; the rear end is then a point 2 behind the truck's
// origin instead of the end of the deck.
Framing frameOf(TruckCameraLevel& level, const TrailerVehicle* trailer) {
    const Transform& truck = level.truck().transform();
    const Camera& lens = *level.chase().getComponent<Camera>();
    auto onScreen = [&](const glm::vec3& world) {
        // z is tested as well as x and y, because a point behind the camera can still project to
        // coordinates inside the screen.
        const glm::vec3 p = lens.worldToScreenPoint(world, {1920, 1080});
        return p.z > 0.0f && p.x >= 0.0f && p.x <= 1920.0f && p.y >= 0.0f && p.y <= 1080.0f;
    };
    // The trailer's deck ends 11.3 m behind its kingpin.
    const glm::vec3 end = trailer ? trailer->transform().transformPoint({0.0f, 0.5f, -11.3f})
                                  : truck.transformPoint({0.0f, 0.5f, -2.0f});
    // Taken from the trailer's own heading when there is one, so the spot behind the end is right
    // even when the rig is bent.
    const glm::vec3 back = trailer ? -trailer->transform().forward() : -truck.forward();
    // The values fill Framing by position, so their order must match its fields. The points tested
    // are one on the truck, the rear end, the ground 40 ahead, and a spot 8 beyond the rear end.
    return {truck.inverseTransformPoint(level.chase().transform().position()),
            glm::dot(level.chase().transform().forward(), truck.forward()),
            onScreen(truck.transformPoint({0.0f, 2.0f, 2.0f})),
            onScreen(end),
            onScreen(truck.transformPoint({0.0f, 0.0f, 40.0f})),
            onScreen(end + back * 8.0f)};
}

TEST(TruckCameras, WithATrailerTheChaseViewRisesAndBacksOffAndInReverseItSwingsRoundToTheTrailersEnd) {
    TruckCameraLevel level(0);
    ASSERT_EQ(level.loaded, "");
    level.runFor(1.0);
    const Framing solo = frameOf(level, nullptr);
    EXPECT_TRUE(solo.seesTruck);
    EXPECT_TRUE(solo.seesAhead);

    // The trailer is coupled while the level is running, so the camera has to react to the change
    // and not just start out in the right place.
    TrailerVehicle& trailer = RigBuilder::buildCoupledTrailer(level.scene(), level.truck(), 0, 12000.0f);
    ASSERT_TRUE(trailer.coupled());
    level.runFor(1.5);
    const Framing rig = frameOf(level, &trailer);
    EXPECT_GT(rig.at.y, solo.at.y + 4.0f) << "higher";
    EXPECT_LT(rig.at.z, solo.at.z - 8.0f) << "further out behind the trailer";
    EXPECT_GT(rig.lookAlong, 0.9f);
    EXPECT_TRUE(rig.seesTruck);
    EXPECT_TRUE(rig.seesTrailerEnd);
    EXPECT_TRUE(rig.seesAhead) << "the road ahead over the cargo box";

    auto* truck = level.truck().getComponent<VehicleController>();
    // No throttle is given: selecting reverse is enough to swing the view round.
    truck->shiftTo(-1);
    level.runFor(1.5);
    const Framing reversing = frameOf(level, &trailer);
    EXPECT_LT(reversing.lookAlong, -0.5f) << "looking back along the rig";
    EXPECT_TRUE(reversing.seesTrailerEnd);
    EXPECT_TRUE(reversing.seesBehindTheEnd) << "where the trailer backs into";
    // Exactly 1 means that the swing has finished within the 1.5 seconds, not merely begun.
    EXPECT_FLOAT_EQ(level.chase().getComponent<CameraCol>()->reverseBlend(), 1.0f);

    truck->shiftTo(1);
    level.runFor(1.5);
    const Framing again = frameOf(level, &trailer);
    EXPECT_GT(again.lookAlong, 0.9f) << "back behind the rig in a forward gear";
    // The camera returns to the trailer distance measured before, not to the shorter one of the
    // truck alone.
    EXPECT_NEAR(again.at.z, rig.at.z, 0.5f);
}

TEST(TruckCameras, EveryTruckTemplateWiresBothViewsToItsOwnTruck) {
    for (int id = 0; id < 8; ++id) {
        SCOPED_TRACE("Truck" + std::to_string(id));
        TruckCameraLevel level(id);
        ASSERT_EQ(level.loaded, "");
        GameObject& truck = level.truck();
        // The order counts as well as the content, since views are picked by index. The size is
        // asserted first so that the indexing below stays in range.
        const auto& cameras = truck.getComponent<VehicleCameras>()->cameras;
        ASSERT_EQ(cameras.size(), 2u);
        EXPECT_EQ(cameras[0], &level.chase());
        EXPECT_EQ(cameras[1], &level.cabin());
        for (GameObject* view : cameras) {
            EXPECT_EQ(view->tag(), "MainCamera");
            EXPECT_NE(view->getComponent<Camera>(), nullptr);
        }
        const auto* chase = level.chase().getComponent<CameraCol>();
        ASSERT_NE(chase, nullptr);
        EXPECT_EQ(chase->target, &truck);
        EXPECT_TRUE(chase->cameraCollisions);
        const auto* cabin = level.cabin().getComponent<cabinCamera>();
        ASSERT_NE(cabin, nullptr);
        EXPECT_EQ(cabin->target, truck.getComponent<VehicleController>());
        // HandAnim points at the object that holds both arms and the steering wheel.
        EXPECT_EQ(cabin->HandAnim, &level.part("Driver"));
        level.expectView(false);
        // Switches through the truck's own component, so each template is tested without the HUD
        // or the keyboard in between.
        level.truck().getComponent<VehicleCameras>()->NextCamera();
        level.frame();
        level.expectView(true);
    }
}

}  // namespace
}  // namespace bh::test
