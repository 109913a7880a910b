/*
 * Gives camera tests a ready runtime, store, canvas and touch input. A test adds its camera to the
 * scene, queues touches with down(), move() and up(), and calls frame() to have them handled;
 * queuing alone changes nothing in the scene. The members depend on one another in the order they
 * are declared.
 */
#pragma once
// A scene on a manual clock with injected touches: the input and the interface are fed as the
// app feeds them, and one on-screen control (a pedal-sized image) sits at the lower left.

#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "tests/support/SceneSteps.h"

namespace bh::test {

class CameraTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    // Runs after all members exist. The input system is added before the interface that reads its
    // input.
    CameraTest() {
        runtime.addSystem(inputSystem);
        runtime.addSystem(uiInput);
        runtime.services().provide<KeyValueStore>(store);
        // A fixed size keeps the pixel positions in the tests meaningful.
        canvas.setScreenSize(960.0f, 540.0f);
        auto& rt = control.addComponent<RectTransform>();
        // Anchors, pivot and position all at zero put the control's lower left corner in the
        // canvas corner. It then covers 0 to 300 both ways, and (150, 150) is its centre.
        rt.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt.setPivot({0.0f, 0.0f});
        rt.setAnchoredPosition({0.0f, 0.0f});
        rt.setSizeDelta({300.0f, 300.0f});
        control.addComponent<Button>().setTargetGraphic(&control.addComponent<Image>());
    }
    // Both systems are members and die before the runtime does, so they are taken out first, in
    // reverse order.
    ~CameraTest() override {
        runtime.removeSystem(uiInput);
        runtime.removeSystem(inputSystem);
    }

    void frame() { stepFrame(clock, runtime, kFrame); }
    void down(int source, const glm::vec2& at) { input().inject(PointerDown{source, at}); }
    void move(int source, const glm::vec2& at) { input().inject(PointerMove{source, at}); }
    void up(int source, const glm::vec2& at) { input().inject(PointerUp{source, at}); }
    Input& input() { return inputSystem.input(); }

    // Screen pixels over the control, and well away from it.
    glm::vec2 onControl() const { return canvas.canvasToScreen({150.0f, 150.0f}); }
    static constexpr glm::vec2 kOpenScreen{600.0f, 200.0f};

    // Keep this order: the runtime takes the clock, the input system the runtime, and uiInput both
    // of the latter.
    ManualClock clock;
    Runtime runtime{clock};
    InputSystem inputSystem{runtime, false};
    UiInput uiInput{runtime, inputSystem.input()};
    MemoryStore store;
    Scene& scene = runtime.createScene("cameras");
    GameObject& canvasObject = scene.createObject("Canvas");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    EventSystem& events = scene.createObject("EventSystem").addComponent<EventSystem>();
    GameObject& control = scene.createObject("Pedal", &canvasObject);
};

// Compares each component by itself, so eps bounds the error per axis and not the distance.
inline void expectVec(const glm::vec3& actual, const glm::vec3& expected, float eps, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

}  // namespace bh::test
