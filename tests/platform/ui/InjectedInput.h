#pragma once
// The whole path a finger takes in the game: injected device events → InputSystem → UiInput →
// the scene's EventSystem → the controls. The "window" is a null renderer's 960×540 screen, so
// one pixel is two canvas units.

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace bh::test {

class InjectedInput : public ::testing::Test {
protected:
    InjectedInput() {
        screen.setScreenSize({960, 540});
        runtime.addSystem(inputSystem);
        runtime.addSystem(ui);
    }
    ~InjectedInput() override {
        runtime.removeSystem(ui);
        runtime.removeSystem(inputSystem);
    }

    // A picture with a lower-left pivot at a canvas point, on the canvas.
    GameObject& panelAt(const char* name, const glm::vec2& lowerLeft, const glm::vec2& size) {
        GameObject& o = scene.createObject(name, &canvasObject);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(lowerLeft);
        rt.setSizeDelta(size);
        o.addComponent<Image>();
        return o;
    }
    // The window pixel over a canvas point, at the screen's current size.
    glm::vec2 at(const glm::vec2& canvasPoint) const {
        const glm::vec2 s(screen.screenSize());
        const float scale = s.x / 1920.0f;
        return {canvasPoint.x * scale, s.y - canvasPoint.y * scale};
    }

    void down(PointerSource finger, const glm::vec2& canvasPoint) { input().inject(PointerDown{finger, at(canvasPoint)}); }
    void move(PointerSource finger, const glm::vec2& canvasPoint) { input().inject(PointerMove{finger, at(canvasPoint)}); }
    void up(PointerSource finger, const glm::vec2& canvasPoint) { input().inject(PointerUp{finger, at(canvasPoint)}); }
    void frame(double seconds = 1.0 / 60.0) {
        clock.advance(seconds);
        runtime.frame();
    }
    Input& input() { return inputSystem.input(); }
    const DrivingControls& controls() const { return ui.drivingControls(); }

    ManualClock clock;
    Runtime runtime{clock};
    InputSystem inputSystem{runtime, false};
    NullRenderBackend backend;
    RenderSystem screen{runtime, backend};
    UiInput ui{runtime, inputSystem.input(), &screen};
    Scene& scene = runtime.createScene("hud");
    GameObject& canvasObject = scene.createObject("Canvas");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    EventSystem& events = scene.createObject("EventSystem").addComponent<EventSystem>();
};

}  // namespace bh::test
