/*
 * Runs four gestures against five cameras and checks that the view turns only for a single moving
 * finger that went down on open screen. build() sets up the camera and returns a function that
 * reads what a turn would change, and the test compares its readings from before and after
 * perform(). Where a view needs canDrag it is switched on, so a view that holds still does so
 * because of the gesture.
 */
#include <functional>
#include <string>

#include "CameraFixture.h"
#include "game/cameras/CameraCol.h"
#include "game/cameras/CameraMain.h"
#include "game/cameras/CameraMove.h"
#include "game/cameras/CameraTargetOrientationScript.h"
#include "game/cameras/cabinCamera.h"
#include "platform/render/Camera.h"

namespace bh::test {
namespace {

enum class View { Cabin, Chase, Orbit, Showroom, Turntable };
enum class Gesture { OneFingerDrag, TwoFingerSwipe, DragFromControl, RestingFinger };

struct Case {
    View view;
    Gesture gesture;
    bool turns;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // The arrays are indexed by enum value, so they must keep the order of View and Gesture and
    // grow with them. gtest needs unique names, which the pair of view and gesture gives.
    static const char* views[] = {"Cabin", "Chase", "Orbit", "Showroom", "Turntable"};
    static const char* gestures[] = {"OneFingerDrag", "TwoFingerSwipe", "DragFromControl", "RestingFinger"};
    return std::string(views[static_cast<int>(info.param.view)]) + "_" + gestures[static_cast<int>(info.param.gesture)];
}

class TouchFilter : public CameraTest, public ::testing::WithParamInterface<Case> {
protected:
    // Builds the camera of the case; returns the angle (or position) that a turn changes.
    std::function<glm::vec3()> build(View view) {
        GameObject& truck = scene.createObject("Truck");
        truck.transform().setPosition({20.0f, 0.0f, 30.0f});
        GameObject& cam = scene.createObject("Camera");
        cam.transform().setPosition({20.0f, 2.0f, 24.0f});
        cam.addComponent<Camera>();
        switch (view) {
            case View::Cabin: {
                auto& c = cam.addComponent<cabinCamera>();
                // The cabin view is updated through follow(), so step() calls this after the
                // frame; the other views leave afterFrame empty.
                afterFrame = [&c] { c.follow(CabinTruckState{}, kFrame); };
                // The capture stays valid after build() returns, as c itself refers to the
                // component on the scene's object.
                return [&c] { return glm::vec3(c._rot, 0.0f); };
            }
            case View::Chase: {
                auto& c = cam.addComponent<CameraCol>();
                c.target = &truck;
                return [&c] { return glm::vec3(c.m_orbitX, c.m_orbitY, 0.0f); };
            }
            case View::Orbit: {
                auto& c = cam.addComponent<CameraMain>();
                c.target = &truck;
                c.canDrag = true;
                return [&c] { return glm::vec3(c.x, c.y, 0.0f); };
            }
            case View::Showroom: {
                auto& c = cam.addComponent<CameraMove>();
                c.target = &truck;
                c.canDrag = true;
                return [&c] { return glm::vec3(c.x, c.y, 0.0f); };
            }
            case View::Turntable: {
                auto& c = cam.addComponent<CameraTargetOrientationScript>();
                c.target = &truck;
                // This reading is a place in the scene, not a pair of angles; the thresholds in
                // the test serve both.
                return [&cam] { return cam.transform().position(); };
            }
        }
        return {};
    }
    void step() {
        frame();
        if (afterFrame) afterFrame();
    }
    void perform(Gesture gesture) {
        const glm::vec2 start = gesture == Gesture::DragFromControl ? onControl() : kOpenScreen;
        down(0, start);
        // Both fingers later move by the same amount, so their gap stays the same and no pinch is
        // mixed in.
        if (gesture == Gesture::TwoFingerSwipe) down(1, start + glm::vec2{100.0f, 60.0f});
        step();
        for (int i = 1; i <= 6; ++i) {
            // Up the screen and to the right: both angles would change if the view turned.
            const glm::vec2 to = start + glm::vec2{40.0f * static_cast<float>(i), -15.0f * static_cast<float>(i)};
            // A resting finger sends no moves, while the frames still run.
            if (gesture != Gesture::RestingFinger) move(0, to);
            if (gesture == Gesture::TwoFingerSwipe) move(1, to + glm::vec2{100.0f, 60.0f});
            step();
        }
    }
    std::function<void()> afterFrame;
};

TEST_P(TouchFilter, OnlyOneFreeMovingFingerTurnsTheView) {
    const Case& c = GetParam();
    auto reading = build(c.view);
    // Starting up can change the angles too, as when the orbit reads them from the camera, so it
    // has to be over before the first reading.
    step();
    step();
    const glm::vec3 before = reading();
    perform(c.gesture);
    const glm::vec3 after = reading();
    if (c.turns)
        EXPECT_GT(glm::length(after - before), 0.1f);
    else
        expectVec(after, before, 1e-4f, "the view must not turn");
}

// Five views times four gestures make 20 cases, of which the five one-finger drags turn. A new
// enum value has to be added to these lists as well.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (View v : {View::Cabin, View::Chase, View::Orbit, View::Showroom, View::Turntable})
        for (Gesture g : {Gesture::OneFingerDrag, Gesture::TwoFingerSwipe, Gesture::DragFromControl, Gesture::RestingFinger})
            cases.push_back({v, g, g == Gesture::OneFingerDrag});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Views, TouchFilter, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace bh::test
