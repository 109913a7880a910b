/*
 * Drives an EventSystem directly with finger ids and screen points, and checks who gets each
 * press, drag, release and click. The fixture builds two buttons and a slider and counts the
 * buttons' clicks; some tests add a logging pedal to see the order of callbacks. A down picks the
 * control that holds the finger until its up or cancel, while what lies under the finger is
 * tracked separately, and a click needs the two to agree at the up. Pointer calls act at once;
 * runtime.frame() runs only where a change needs a frame to show or a destroyed object must be
 * swept.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Slider.h"

namespace bh::test {
namespace {

// Stands in for an on-screen driving control: writes down what it is handed.
class Pedal : public Component, public PointerHandler {
public:
    // One entry per callback, the kind and then the finger id, such as "down 4", so a test can
    // compare order and finger in one go.
    std::vector<std::string> log;
    glm::vec2 lastPosition{0.0f};
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerDrag(const PointerEvent& e) override { note("drag", e); }
    // A cancelled press comes through the same callback as a release and differs only in the flag,
    // so the log gives it a word of its own.
    void onPointerUp(const PointerEvent& e) override { note(e.cancelled ? "cancel" : "up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }

private:
    void note(const char* what, const PointerEvent& e) {
        // Callbacks of every kind overwrite lastPosition, so after a press it holds the point of
        // the last one, be that an up, a cancel or a click.
        log.push_back(std::string(what) + " " + std::to_string(e.fingerId));
        lastPosition = e.position;
    }
};

// Buttons A (100,100)-(300,200) and B (1520,780)-(1820,980), a slider (100,400)-(1100,450).
class Pointer : public UiTest {
protected:
    // The bindings are added in the body because a and b are built by member initialisers, which
    // have all run by then, as have those that zero the counters.
    Pointer() {
        a.onClick().add([this] { ++clicksA; });
        b.onClick().add([this] { ++clicksB; });
    }
    // Uses the Image that panel() put on the object as the target graphic, which the tint test
    // relies on.
    Button& button(const char* name, const Place& p) {
        GameObject& o = panel(name, p);
        auto& btn = o.addComponent<Button>();
        btn.setTargetGraphic(o.getComponent<Image>());
        return btn;
    }

    Button& a = button("A", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {200, 100}});
    Button& b = button("B", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-100, -100}, .size = {300, 200}});
    // 1000 units wide from x = 100, so a finger at canvas x gives the value (x - 100) / 1000, held
    // to 0..1.
    Slider& slider = panel("Slider", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 400}, .size = {1000, 50}})
                         .addComponent<Slider>();
    // The pointer calls take screen points, so these canvas points are converted once here, after
    // the base fixture has set up its canvas. The first is the middle of A, the second lies inside
    // B, and the third misses all three controls.
    const glm::vec2 overA = at({200, 150});
    const glm::vec2 overB = at({1600, 900});
    const glm::vec2 overNothing = at({1500, 100});
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(Pointer, AClickRunsItsBindingExactlyOnce) {
    tap(0, overA);
    EXPECT_EQ(clicksA, 1);
    events.pointerDown(0, overA);
    // Small moves that stay on the button neither click by themselves nor spoil the click that the
    // up makes.
    events.pointerMove(0, overA + glm::vec2{5, 3});
    events.pointerMove(0, overA + glm::vec2{-4, 1});
    EXPECT_EQ(clicksA, 1);
    events.pointerUp(0, overA + glm::vec2{-4, 1});
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 0);
    // An up without a down is not a click.
    events.pointerUp(3, overA);
    EXPECT_EQ(clicksA, 2);
}

TEST_F(Pointer, PressingOneButtonAndReleasingOnAnotherClicksNeither) {
    events.pointerDown(0, overA);
    events.pointerMove(0, overB);
    events.pointerUp(0, overB);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);

    // Leaving and coming back before the release still clicks.
    events.pointerDown(0, overA);
    // The press is still A's while the finger is over nothing; only the place of the up decides
    // whether it clicks.
    events.pointerMove(0, overNothing);
    events.pointerMove(0, overA);
    events.pointerUp(0, overA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(Pointer, OnlyTheFingerThatPressedCanClick) {
    events.pointerDown(1, overA);
    events.pointerDown(2, overNothing);
    events.pointerMove(2, overA);
    events.pointerUp(2, overA);
    EXPECT_EQ(clicksA, 0);
    // Finger 2 went up over A without having pressed it, so it must neither click the button nor
    // end the press that finger 1 still has on it.
    EXPECT_TRUE(a.isPressed());
    events.pointerUp(1, overA);
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a.isPressed());
}

TEST_F(Pointer, APressStaysWithTheSliderWhileTheFingerMovesAway) {
    std::vector<float> values;
    slider.onValueChanged().add([&](float v) { values.push_back(v); });

    events.pointerDown(0, at({600, 425}));
    EXPECT_NEAR(slider.value(), 0.5f, 1e-4f);
    // Up over button B and beyond the slider's end: the slider still follows x.
    events.pointerMove(0, at({850, 900}));
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    events.pointerMove(0, overB);
    EXPECT_NEAR(slider.value(), 1.0f, 1e-4f);
    events.pointerMove(0, at({-500, 425}));
    EXPECT_NEAR(slider.value(), 0.0f, 1e-4f);
    events.pointerMove(0, overB);
    events.pointerUp(0, overB);
    EXPECT_EQ(clicksB, 0);
    // One entry per change of value. The up at overB repeats the 1.0 of the move before it and so
    // adds no sixth entry.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.75f, 1.0f, 0.0f, 1.0f}));

    // After the up the finger belongs to no one.
    events.pointerMove(0, at({600, 425}));
    EXPECT_NEAR(slider.value(), 1.0f, 1e-4f);
}

TEST_F(Pointer, PointerOverControlIsTrackedPerFinger) {
    events.pointerDown(1, overA);
    events.pointerDown(2, overNothing);
    EXPECT_TRUE(events.isPointerOverControl(1));
    EXPECT_FALSE(events.isPointerOverControl(2));
    EXPECT_FALSE(events.isPointerOverControl(3));

    events.pointerMove(2, overB);
    EXPECT_TRUE(events.isPointerOverControl(2));
    // Dragged off its button the finger is over nothing, though the button still holds it.
    events.pointerMove(1, overNothing);
    EXPECT_FALSE(events.isPointerOverControl(1));
    EXPECT_EQ(events.pressTarget(1), &a);
    // Finger 2 went down on nothing, so it holds nothing, although it is now over B.
    EXPECT_EQ(events.pressTarget(2), nullptr);

    events.pointerUp(1, overNothing);
    events.pointerUp(2, overB);
    EXPECT_FALSE(events.isPointerOverControl(1));
    // Lifting ends the tracking even though finger 2 is still at a point on B; a touch that is
    // gone is over nothing.
    EXPECT_FALSE(events.isPointerOverControl(2));

    // A mouse hovering without a press.
    events.pointerMove(7, overA);
    EXPECT_TRUE(events.isPointerOverControl(7));
    EXPECT_EQ(clicksA, 0);
}

TEST_F(Pointer, TheLastPressedSelectableIsSelected) {
    EXPECT_EQ(events.currentSelected(), nullptr);
    tap(0, at({600, 425}));
    EXPECT_EQ(events.currentSelected(), &slider);
    tap(0, overNothing);
    // A tap on empty space leaves the selection as it was, and so does the tap on a
    // non-interactable button below.
    EXPECT_EQ(events.currentSelected(), &slider);
    tap(0, overA);
    EXPECT_EQ(events.currentSelected(), &a);
    b.setInteractable(false);
    tap(0, overB);
    EXPECT_EQ(events.currentSelected(), &a);
}

TEST_F(Pointer, PressedAndDisabledLooksTintTheTargetGraphic) {
    const Image& image = *a.targetGraphic()->gameObject().getComponent<Image>();
    EXPECT_EQ(image.tint(), a.normalColor());
    events.pointerDown(0, overA);
    EXPECT_EQ(image.tint(), a.pressedColor());
    // Released off the button: no click follows, but the pressed tint has to go all the same.
    events.pointerUp(0, overNothing);
    EXPECT_EQ(image.tint(), a.normalColor());
    a.setInteractable(false);
    EXPECT_EQ(image.tint(), a.disabledColor());
    a.setInteractable(true);

    // A group switched off shows on the next frame.
    auto& group = a.gameObject().addComponent<CanvasGroup>();
    group.setInteractable(false);
    // setInteractable on the button itself recolours at once, but a change in a group above or
    // beside it is only picked up during a frame, so the check has to come after one.
    runtime.frame();
    EXPECT_EQ(image.tint(), a.disabledColor());
}

TEST_F(Pointer, EffectiveAlphaMultipliesThroughGroups) {
    Image& image = *a.gameObject().getComponent<Image>();
    image.setAlpha(0.8f);
    a.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    canvasObject.addComponent<CanvasGroup>().setAlpha(0.5f);
    // The image's own alpha times that of the group on its object and the one on the canvas: 0.8 ×
    // 0.5 × 0.5 = 0.2.
    EXPECT_NEAR(image.effectiveColor().a, 0.2f, 1e-5f);
}

TEST_F(Pointer, ClickFromCodeHonoursInteractableAndActive) {
    a.click();
    EXPECT_EQ(clicksA, 1);
    a.setInteractable(false);
    a.click();
    a.setInteractable(true);
    a.gameObject().setActive(false);
    a.click();
    EXPECT_EQ(clicksA, 1);
}

TEST_F(Pointer, AHandlerAboveTheHitGraphicGetsTheWholePress) {
    GameObject& pedalObject = box("Pedal", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {200, 300}});
    auto& pedal = pedalObject.addComponent<Pedal>();
    // The picture fills its parent and is what the ray hits. It has no handler itself, so the
    // press goes up to the Pedal on the parent.
    panel("PedalPicture", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &pedalObject);
    const glm::vec2 onPedal = at({1800, 100});

    events.pointerDown(4, onPedal);
    events.pointerMove(4, overNothing);
    events.cancel(4);
    EXPECT_EQ(pedal.log, (std::vector<std::string>{"down 4", "drag 4", "cancel 4"}));
    // cancel() is given no point, so the event carries the finger's last known one, from the move
    // to overNothing.
    EXPECT_NEAR(pedal.lastPosition.x, 1500.0f, 1e-3f);  // canvas units

    pedal.log.clear();
    tap(5, onPedal);
    // The up comes before the click, and without a move there is no drag.
    EXPECT_EQ(pedal.log, (std::vector<std::string>{"down 5", "up 5", "click 5"}));
}

TEST_F(Pointer, TurningTheEventSystemOffReleasesHeldFingers) {
    GameObject& pedalObject = panel("Pedal", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {200, 300}});
    auto& pedal = pedalObject.addComponent<Pedal>();
    events.pointerDown(1, at({1800, 100}));
    events.setEnabled(false);
    // The cancel is sent from within setEnabled, with no frame needed. Later calls do nothing
    // while the system is off, so the size below stays 2.
    EXPECT_EQ(pedal.log, (std::vector<std::string>{"down 1", "cancel 1"}));
    events.pointerUp(1, at({1800, 100}));
    events.pointerDown(2, at({1800, 100}));
    EXPECT_EQ(pedal.log.size(), 2u);
}

TEST_F(Pointer, AControlThatGoesAwayMidPressGetsNothingMore) {
    GameObject& pedalObject = panel("Pedal", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {200, 300}});
    auto& pedal = pedalObject.addComponent<Pedal>();
    events.pointerDown(1, at({1800, 100}));
    pedalObject.setActive(false);
    events.pointerMove(1, overNothing);
    events.pointerUp(1, overNothing);
    // Not even a cancel reaches a control whose object was switched off during the press.
    EXPECT_EQ(pedal.log, (std::vector<std::string>{"down 1"}));

    // Destroyed and swept while a finger is down on it.
    events.pointerDown(2, overA);
    scene.destroy(a.gameObject());
    // The frame sweeps the destroyed button. The event system must by then hold no pointer to it,
    // neither as finger 2's press target nor as the selected control.
    runtime.frame();
    events.pointerMove(2, overB);
    events.pointerUp(2, overA);
    EXPECT_EQ(events.pressTarget(2), nullptr);
    EXPECT_EQ(events.currentSelected(), nullptr);
}

}  // namespace
}  // namespace bh::test
