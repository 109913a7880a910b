#pragma once
// A scene with one canvas (screen 960×540, so one pixel is two canvas units) and an event
// system, and a helper to place boxes on it.

#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bh::test {

struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec3 scale{1.0f, 1.0f, 1.0f};
};

inline void expectRect(const Rect& r, const Rect& expected, const std::string& what) {
    constexpr float eps = 1e-3f;
    EXPECT_NEAR(r.min.x, expected.min.x, eps) << what;
    EXPECT_NEAR(r.min.y, expected.min.y, eps) << what;
    EXPECT_NEAR(r.max.x, expected.max.x, eps) << what;
    EXPECT_NEAR(r.max.y, expected.max.y, eps) << what;
}

class UiTest : public ::testing::Test {
protected:
    UiTest() { canvas.setScreenSize(960.0f, 540.0f); }

    // An object with a RectTransform placed under `parent` (the canvas when null).
    GameObject& box(const std::string& name, const Place& p, GameObject* parent = nullptr) {
        GameObject& o = scene.createObject(name, parent ? parent : &canvasObject);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors(p.anchorMin, p.anchorMax);
        rt.setPivot(p.pivot);
        rt.setAnchoredPosition(p.position);
        rt.setSizeDelta(p.size);
        o.transform().setLocalScale(p.scale);
        return o;
    }
    // A box with an Image: something the pointer can hit.
    GameObject& panel(const std::string& name, const Place& p, GameObject* parent = nullptr) {
        GameObject& o = box(name, p, parent);
        o.addComponent<Image>();
        return o;
    }
    // The screen pixel over a canvas point.
    glm::vec2 at(const glm::vec2& canvasPoint) const { return canvas.canvasToScreen(canvasPoint); }
    glm::vec2 centerOf(const GameObject& o) const {
        return at(o.getComponent<RectTransform>()->canvasRect().center());
    }
    void tap(int finger, const glm::vec2& screen) {
        events.pointerDown(finger, screen);
        events.pointerUp(finger, screen);
    }

    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("t");
    GameObject& canvasObject = scene.createObject("Canvas");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    EventSystem& events = scene.createObject("EventSystem").addComponent<EventSystem>();
};

}  // namespace bh::test
