/*
 * Checks the aids for backing a trailer into a bay: the predicted path of the trailer's end, the
 * marker pointing to a bay off screen, the guide drawn on the ground, and the parking panel's
 * place on screen. The prediction and the marker's edge point are first tested alone with plain
 * numbers. The later tests use ParkingHud, a running level with a coupled trailer, and change
 * gear, bay position or waypoints before running a frame and looking at the result. Path points
 * are 2D, with world x in x and world z in y.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cameras/RigShape.h"
#include "game/level/BayMarker.h"
#include "game/level/GameManager.h"
#include "game/level/ReversingGuide.h"
#include "game/level/TrailerPath.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/TrailerHitch.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/game/level/HudHarness.h"
#include "tests/support/RigBuilder.h"

namespace bh::test {
namespace {

// Truck 0 with trailer 0, straight, the truck's rear axle at the origin heading +z.
RigShape truck0Rig() {
    // Lengths are in metres along the rig. From the hitch to the trailer's end is 7.8 + 3.5 =
    // 11.3, a sum that ParkingHud::behindTrailer uses as well.
    RigShape rig;
    rig.wheelbase = 3.8f;
    rig.hitchAhead = 0.3f;
    rig.trailerWheelbase = 7.8f;
    rig.rearOverhang = 3.5f;
    return rig;
}
// The hitch is 0.3 ahead of the truck's rear axle and the trailer's axle 7.8 behind the hitch, so
// that axle is at -7.5. With 3.5 of overhang the trailer ends at -11.0, where the path must start.
TrailerPose straightPose() { return {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.3f - 7.8f}}; }

TEST(TrailerPath, StraightBackTheEndGoesStraightBackAndSteeringBendsItTheOtherWay) {
    const std::vector<TrailerPathSample> straight = predictTrailerReverse(truck0Rig(), straightPose(), 0.0f, 12.0f);
    ASSERT_GE(straight.size(), 2u);
    EXPECT_NEAR(straight.front().end.y, -11.0f, 1e-4f) << "starts at the trailer's end";
    EXPECT_NEAR(straight.back().end.y, -23.0f, 1e-3f) << "12 m further back";
    for (const TrailerPathSample& s : straight) EXPECT_NEAR(s.end.x, 0.0f, 1e-4f);

    // Backing with the wheels to the right pushes the hitch right, so the end swings left (-x),
    // and the more the wheels are turned, the more; left is the mirror image.
    struct SteerCase {
        // Steering angle of the front wheels; positive is to the right.
        float degrees;
        // Turns the expected side into a positive number: the end swings towards -x here, so
        // multiplying by -1 lets the checks below ask for values above 0.
        float sideSign;
    };
    // Carries the bend of the smaller angle to the next case, which must exceed it by at least 0.3
    // m. The cases must therefore stay in order of growing angle.
    float lastBend = 0.0f;
    for (const SteerCase c : {SteerCase{5.0f, -1.0f}, SteerCase{12.0f, -1.0f}}) {
        SCOPED_TRACE(c.degrees);
        const auto right = predictTrailerReverse(truck0Rig(), straightPose(), c.degrees, 12.0f);
        const auto left = predictTrailerReverse(truck0Rig(), straightPose(), -c.degrees, 12.0f);
        // The loop below indexes both paths with one counter, so unequal lengths have to end the
        // test here.
        ASSERT_EQ(right.size(), left.size());
        // Starts at 1 because sample 0 is the common start on the centre line, before any steering
        // has had effect.
        for (std::size_t i = 1; i < right.size(); ++i) {
            // (The first few centimetres drift a millimetre the other way as the axles follow.)
            if (i >= 4) {
                EXPECT_GT(right[i].end.x * c.sideSign, 0.0f) << "on the bent side after a metre";
            }
            EXPECT_NEAR(right[i].end.x, -left[i].end.x, 1e-4f);
            EXPECT_NEAR(right[i].end.y, left[i].end.y, 1e-4f);
        }
        const float bend = right.back().end.x * c.sideSign;
        EXPECT_GT(bend, lastBend + 0.3f);
        EXPECT_LT(right.back().end.y, right.front().end.y - 3.0f) << "still going back";
        lastBend = bend;
    }
}

TEST(TrailerPath, AnAngledTrailerKeepsSwingingWithStraightWheels) {
    // The trailer's axles sit to the right of the straight line: its end points left.
    TrailerPose pose = straightPose();
    // Only the axle moves; the hitch stays at x = 0. The trailer's line runs from the hitch
    // through the axle and on over the overhang, so its end starts at an x a little over 2, beyond
    // the axle's 1.5.
    pose.trailerAxle = {1.5f, pose.trailerAxle.y};
    const auto path = predictTrailerReverse(truck0Rig(), pose, 0.0f, 8.0f);
    EXPECT_GT(path.front().end.x, 1.5f) << "the end lies on the trailer's line, further right";
    EXPECT_GT(path.back().end.x, path.front().end.x + 0.5f) << "and backing turns the trailer further";
    // The headings must remain unit vectors along the whole path, since errors from step to step
    // could otherwise stretch them.
    for (const TrailerPathSample& s : path) EXPECT_NEAR(glm::length(s.heading), 1.0f, 1e-4f);
}

// A camera at the origin looking along +z on a 1920 x 1080 screen.
struct EdgeFixture {
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("edge");
    GameObject& eye = scene.createObject("Eye");
    Camera& lens = eye.addComponent<Camera>();
};

TEST(BayMarker, OffScreenTheMarkerSitsAtTheEdgeTowardTheBayWithItsArrowThatWay) {
    EdgeFixture f;
    struct EdgeCase {
        const char* what;
        glm::vec3 bay;
        bool off;
        glm::vec2 at;  // canvas units, only the coordinates that are not NaN are checked
        const char* arrow;
    };
    // Marks a coordinate that depends on the lens and is left unchecked; the isnan tests below
    // skip it.
    const float nan = std::nanf("");
    // The screen is 1920 x 1080 with a margin of 100, so the marker can lie between 100 and 1820
    // across and 100 and 980 up. Its centre is (960, 540) and y grows upwards. A bay behind the
    // camera belongs at the bottom edge, y = 100, with a downward arrow, slanted if the bay is
    // also to one side.
    const std::vector<EdgeCase> cases = {
        {"ahead", {0.0f, 0.0f, 30.0f}, false, {}, ""},
        {"just inside the left edge", {-16.0f, 0.0f, 30.0f}, false, {}, ""},
        {"far to the right", {80.0f, 0.0f, 20.0f}, true, {1820.0f, nan}, "\u2192"},
        {"far to the left", {-80.0f, 0.0f, 20.0f}, true, {100.0f, nan}, "\u2190"},
        {"behind", {0.0f, 0.0f, -30.0f}, true, {960.0f, 100.0f}, "\u2193"},
        {"behind on the right", {30.0f, 0.0f, -30.0f}, true, {nan, 100.0f}, "\u2198"},
        {"behind on the left", {-30.0f, 0.0f, -30.0f}, true, {nan, 100.0f}, "\u2199"},
        {"high up ahead", {0.0f, 80.0f, 20.0f}, true, {960.0f, 980.0f}, "\u2191"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        glm::vec2 at{0.0f}, direction{0.0f};
        // Screen and canvas have the same size here, so no scaling enters the expected numbers.
        const bool off = BayMarker::edgePoint(f.lens, c.bay, {1920.0f, 1080.0f}, {1920.0f, 1080.0f}, 100.0f, at,
                                              direction);
        ASSERT_EQ(off, c.off);
        // For a bay in view there is no edge position or arrow to compare.
        if (!off) continue;
        if (!std::isnan(c.at.x)) {
            EXPECT_NEAR(at.x, c.at.x, 0.5f);
        }
        if (!std::isnan(c.at.y)) {
            EXPECT_NEAR(at.y, c.at.y, 0.5f);
        }
        // Holds for all off-screen cases, including those whose table row leaves one coordinate
        // open; the half unit is for rounding.
        EXPECT_GE(at.x, 99.5f);
        EXPECT_LE(at.x, 1820.5f);
        EXPECT_GE(at.y, 99.5f);
        EXPECT_LE(at.y, 980.5f);
        EXPECT_EQ(BayMarker::arrowFor(direction), c.arrow);
    }
}

// The HUD level with trailer 0 coupled to the truck, a target bay marker and the waypoints.
struct ParkingHud : HudHarness {
    // The HUD level has to be running before objects can be added to its scene. The bay and the
    // waypoints are then assigned to the manager in place of scene references, with the waypoints
    // hidden so that no lead to the bay exists yet. The trailer is coupled after half a second of
    // play, and one more frame lets the level's components run with it attached.
    ParkingHud() {
        startHud();
        GameObject& bay = scene().createObject("Bay");
        bayRenderer = &bay.addComponent<MeshRenderer>();
        waypoints = &scene().createObject("Waypoints");
        waypoints->setActive(false);
        manager().ParkingRenderer = bayRenderer;
        manager().Waypoints = waypoints;
        runFor(0.5);
        trailer = &RigBuilder::buildCoupledTrailer(scene(), truck(), 0, 12000.0f);
        frame();
    }
    GameManager& manager() { return at<GameManager>("/LevelSystems/GameManager"); }
    GameObject& truck() { return *object("/Spawner").getComponent<PlayerSpawner>()->GetSpawnedTruck(); }
    VehicleController& controller() { return *truck().getComponent<VehicleController>(); }
    BayMarker& marker() { return at<BayMarker>(hud("BayMarker")); }
    ReversingGuide& guide() { return at<ReversingGuide>("/LevelSystems/ReversingGuide"); }
    // A point `metres` behind the trailer's end, on the ground.
    glm::vec3 behindTrailer(float metres) {
        // In the trailer's own space the hitch is the origin, and its end lies 7.8 + 3.5 = 11.3
        // behind it.
        return trailer->transform().transformPoint({0.0f, 0.0f, -11.3f - metres});
    }

    // These point to objects owned by the scene, so they are valid only as long as the harness
    // keeps that scene.
    MeshRenderer* bayRenderer = nullptr;
    GameObject* waypoints = nullptr;
    TrailerVehicle* trailer = nullptr;
};

TEST(BayMarker, ShowsOnlyWhileTheJobLeadsToTheBayAndTheBayIsOffScreen) {
    ParkingHud h;
    GameObject& bay = h.bayRenderer->gameObject();
    // Placed relative to the truck, so the bay is behind it wherever the level put the truck and
    // whichever way it faces.
    bay.transform().setPosition(h.truck().transform().transformPoint({0.0f, 0.0f, -300.0f}));
    h.frame();
    EXPECT_FALSE(h.marker().shown()) << "no lead before the waypoints show";

    h.waypoints->setActive(true);
    // A child of the waypoints, so it counts as showing only when both are active. Switching it
    // off alone stands for the part of a pickup job before the load is fetched.
    GameObject& destination = h.scene().createObject("Destination", h.waypoints);
    destination.setActive(false);
    h.frame();
    EXPECT_FALSE(h.marker().shown()) << "a pickup job leads to its loading bay first";
    destination.setActive(true);
    h.frame();
    EXPECT_TRUE(h.marker().shown()) << "the bay far behind the truck";
    EXPECT_EQ(h.at<Text>(h.hud("BayMarker/Marker/Arrow")).text(), "\u2193");
    // Checks the whole rectangle of the marker, since a centre on screen could still leave part of
    // it cut off.
    const Rect r = h.at<RectTransform>(h.hud("BayMarker/Marker")).canvasRect();
    EXPECT_TRUE(r.min.y >= 0.0f && r.max.y <= h.canvas().size().y && r.min.x >= 0.0f && r.max.x <= h.canvas().size().x)
        << "on screen";

    bay.transform().setPosition(h.truck().transform().transformPoint({0.0f, 0.0f, 30.0f}));
    h.frame();
    EXPECT_FALSE(h.marker().shown()) << "the bay in view";

    // Brings the marker back first, so that its disappearance in the next step can only come from
    // isParked and not from the bay being in view.
    bay.transform().setPosition(h.truck().transform().transformPoint({0.0f, 0.0f, -300.0f}));
    h.frame();
    EXPECT_TRUE(h.marker().shown());
    h.manager().isParked = true;
    h.frame();
    EXPECT_FALSE(h.marker().shown()) << "parked";
}

TEST(ReversingGuide, ShowsThePathBehindTheTrailersEndOnlyInReverseWithATrailer) {
    ParkingHud h;
    h.controller().shiftTo(1);
    h.frame();
    EXPECT_FALSE(h.guide().shown()) << "driving forward";
    // Checks the renderer as well as shown(), because the drawn strip is what the player sees.
    EXPECT_FALSE(h.guide().gameObject().getComponent<MeshRenderer>()->enabled());

    h.controller().shiftTo(-1);
    h.frame();
    // An assertion that ends the test, as the path read below has no meaning while the guide is
    // hidden.
    ASSERT_TRUE(h.guide().shown());
    EXPECT_TRUE(h.guide().gameObject().getComponent<MeshRenderer>()->enabled());
    const std::vector<TrailerPathSample>& path = h.guide().path();
    ASSERT_GE(path.size(), 2u);
    const glm::vec3 end = h.behindTrailer(0.0f);
    EXPECT_NEAR(glm::distance(path.front().end, glm::vec2(end.x, end.z)), 0.0f, 0.3f) << "from the trailer's end";
    // The wheels are straight, so the path must end exactly the guide's length behind the trailer.
    // Reading that length from the guide keeps the test right when it is changed.
    const glm::vec3 far = h.behindTrailer(h.guide().length);
    EXPECT_NEAR(glm::distance(path.back().end, glm::vec2(far.x, far.z)), 0.0f, 0.5f) << "straight back";
    // A path alone draws nothing; the mesh must have been built from it.
    EXPECT_GT(h.guide().gameObject().getComponent<MeshRenderer>()->mesh()->triangleCount(), 0u);

    // The gear stays in reverse, so the missing trailer is the one reason left for hiding the
    // guide.
    h.truck().getComponent<TrailerHitch>()->uncouple();
    h.frame();
    EXPECT_FALSE(h.guide().shown()) << "no trailer";
}

// While the player backs into the bay, the parking panel leaves the bay's part of the screen
// free, on every screen shape.
TEST(ParkingPanel, StaysClearOfTheBayWhileBackingIntoIt) {
    ParkingHud h;
    h.controller().shiftTo(-1);
    // The view needs time in reverse gear before the points are projected; the check on px.z below
    // fails if the camera does not look back at the bay.
    h.runFor(1.5);
    // Shown by hand, because the panel's rectangle is what matters here and not when the game
    // brings it up.
    h.object(h.hud("SkipParking")).setActive(true);
    const Camera& lens = *Camera::main(h.scene());
    const std::pair<float, float> screens[] = {{1920, 1080}, {2400, 1080}, {2340, 1080}, {2960, 1440},
                                               {2048, 1536}, {1280, 800},  {1280, 720}};
    for (const auto& [w, hgt] : screens) {
        // The canvas is resized before the panel's rectangle is read, since its place in canvas
        // units depends on the screen's shape.
        h.canvas().setScreenSize(w, hgt);
        const Rect panel = h.at<RectTransform>(h.hud("SkipParking")).canvasRect();
        // The target bay's marking, 4 x 16 m, from just behind the trailer to further out.
        for (float gap : {0.5f, 4.0f, 8.0f}) {
            SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(hgt)) + ", bay " + std::to_string(gap) +
                         " m behind");
            // Points of the marking every half metre: none may be under the panel.
            int covered = 0;
            // Nine steps across and 33 along give 297 points for a bay. The extra 0.01 in the
            // limits keeps the far edges in despite rounding.
            for (float side = -2.0f; side <= 2.01f; side += 0.5f)
                for (float along = gap; along <= gap + 16.01f; along += 0.5f) {
                    const glm::vec3 point = h.trailer->transform().transformPoint({side, 0.0f, -11.3f - along});
                    const glm::vec3 px = lens.worldToScreenPoint(point, glm::ivec2(int(w), int(hgt)));
                    // A point behind the camera would still yield screen coordinates, but
                    // meaningless ones, so the test stops before using them.
                    ASSERT_GT(px.z, 0.0f) << "the bay is in front of the reversing view";
                    // Projection gives pixels while the panel is measured in canvas units, so the
                    // point is converted before the two are compared.
                    const glm::vec2 c = h.canvas().screenToCanvas({px.x, px.y});
                    if (c.x > panel.min.x && c.x < panel.max.x && c.y > panel.min.y && c.y < panel.max.y) ++covered;
                }
            // Counting first gives one failure for each screen and gap, with the number of covered
            // points and the panel's corners, instead of one for each point.
            EXPECT_EQ(covered, 0) << "panel (" << panel.min.x << "," << panel.min.y << ")-(" << panel.max.x << ","
                                  << panel.max.y << ")";
        }
    }
}

}  // namespace
}  // namespace bh::test
