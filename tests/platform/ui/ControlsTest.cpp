/*
 * Drives the interface's controls with simulated pointer events and checks the state they end up
 * in. Tests build controls under the UiTest fixture's canvas, press them at canvas positions and
 * read back both the control and what its listeners recorded, so that missing and surplus reports
 * show up alike. Toggles and drop-downs have a fixture each, built anew for every test. Some
 * effects show at once; others, such as a group's first choice or the removal of a closed list,
 * need a runtime.frame() first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/IndicatorLamp.h"
#include "platform/ui/PressRelay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/support/SceneSteps.h"

namespace bh::test {
namespace {

using Controls = UiTest;

struct DragCase {
    float along;  // share of the slider's length where the finger is
    float value;
};

// The slider runs from canvas x 100 to 1100, so a share of 0.36 puts the finger at x 460, which is
// 3.6 of 10 and rounds to 4.
TEST_F(Controls, AWholeNumberSliderRoundsAndReportsOnlyChanges) {
    GameObject& o = panel("Slider", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 400}, .size = {1000, 50}});
    auto& slider = o.addComponent<Slider>();
    GameObject& fill = box("Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &o);
    slider.setFillRect(fill.getComponent<RectTransform>());
    slider.setMaxValue(10.0f);
    slider.setWholeNumbers(true);
    std::vector<float> changes;
    slider.onValueChanged().add([&](float v) { changes.push_back(v); });

    const DragCase cases[] = {{0.34f, 3}, {0.345f, 3}, {0.36f, 4}, {0.04f, 0}, {0.96f, 10}, {1.5f, 10}, {-1.0f, 0}, {0.5f, 5}};
    events.pointerDown(0, at({100, 425}));
    for (const DragCase& c : cases) {
        events.pointerMove(0, at({100 + 1000 * c.along, 425}));
        EXPECT_EQ(slider.value(), c.value) << c.along;
    }
    events.pointerUp(0, at({600, 425}));
    // Eight moves give six reports: 0.345 stays at 3 and 1.5 is held at 10, where 0.96 had already
    // put it. The press at the left end finds the slider at 0.
    EXPECT_EQ(changes, (std::vector<float>{3, 4, 0, 10, 0, 5}));
    // The fill covers the slider up to the value.
    expectRect(fill.getComponent<RectTransform>()->canvasRect(), {{100, 400}, {600, 450}}, "fill");

    slider.setValue(7.6f);
    EXPECT_EQ(slider.value(), 8.0f);
    slider.setValue(42.0f);
    EXPECT_EQ(slider.value(), 10.0f);
    EXPECT_EQ(changes.back(), 10.0f);
}

// The slider spans canvas y 100 to 500, so y 400 is three quarters of the way up: 0.25 counted
// from the top, 0.75 counted from the bottom.
TEST_F(Controls, AVerticalSliderFollowsTheFingerUpwards) {
    GameObject& o = panel("Volume", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {50, 400}});
    auto& slider = o.addComponent<Slider>();
    slider.setDirection(SliderDirection::TopToBottom);
    events.pointerDown(0, at({125, 400}));
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    // The direction changes while the finger is down; the next move is read the new way.
    slider.setDirection(SliderDirection::BottomToTop);
    events.pointerMove(0, at({125, 200}));
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    events.pointerMove(0, at({125, 400}));
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
}

class ToggleGroups : public UiTest {
protected:
    // The listener is added after the toggle has joined its group, so anything that joining does
    // to the toggle stays out of the log.
    Toggle& toggle(const char* name, float x, ToggleGroup* g) {
        GameObject& o = panel(name, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {x, 100}, .size = {100, 100}});
        auto& t = o.addComponent<Toggle>();
        GameObject& check = panel("Check", {.size = {40, 40}}, &o);
        // The check mark lies over the toggle; as no raycast target it leaves the tap to the
        // toggle underneath.
        check.getComponent<Image>()->setRaycastTarget(false);
        t.setGraphic(check.getComponent<Image>());
        t.setGroup(g);
        t.onValueChanged().add([this, name](bool on) { log.push_back(std::string(name) + (on ? " on" : " off")); });
        return t;
    }
    glm::vec2 on(const Toggle& t) const { return centerOf(t.gameObject()); }

    // Members are built in the order they stand here: the log before the toggles whose listeners
    // write to it, the group before the toggles that join it.
    std::vector<std::string> log;
    ToggleGroup& group = scene.createObject("Group", &canvasObject).addComponent<ToggleGroup>();
    Toggle& t1 = toggle("t1", 100, &group);
    Toggle& t2 = toggle("t2", 300, &group);
    Toggle& t3 = toggle("t3", 500, &group);
};

TEST_F(ToggleGroups, OneToggleInAGroupIsOnAtATime) {
    runtime.frame();  // the group switches its first toggle on when none is
    EXPECT_TRUE(t1.isOn());
    log.clear();

    // Switching t2 on turns t1 off first, and the listeners hear it in that order.
    tap(0, on(t2));
    EXPECT_FALSE(t1.isOn());
    EXPECT_TRUE(t2.isOn());
    EXPECT_FALSE(t3.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"t1 off", "t2 on"}));
    EXPECT_TRUE(t2.graphic()->enabled());
    EXPECT_FALSE(t1.graphic()->enabled());

    // The one that is on stays on: the group does not allow none.
    log.clear();
    tap(0, on(t2));
    t2.setIsOn(false);
    EXPECT_TRUE(t2.isOn());
    EXPECT_TRUE(log.empty());

    t3.setIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"t2 off", "t3 on"}));
    EXPECT_EQ(group.firstActiveToggle(), &t3);
}

TEST_F(ToggleGroups, AGroupThatAllowsSwitchOffLetsTheLastOneGo) {
    // Has to come before the first frame, which would otherwise switch t1 on.
    group.setAllowSwitchOff(true);
    runtime.frame();
    EXPECT_FALSE(group.anyTogglesOn());
    tap(0, on(t3));
    tap(0, on(t3));
    EXPECT_FALSE(t3.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"t3 on", "t3 off"}));
}

TEST_F(ToggleGroups, ADisabledToggleLeavesItsGroup) {
    runtime.frame();
    // Deactivating takes t1 out of the group but leaves its own state, so for a while two toggles
    // are on.
    t1.gameObject().setActive(false);
    // t1 stays on but no longer counts: switching t2 on leaves it alone.
    t2.setIsOn(true);
    EXPECT_TRUE(t1.isOn());
    EXPECT_EQ(group.toggles().size(), 2u);
    // Coming back on, it wins, quietly.
    log.clear();
    t1.gameObject().setActive(true);
    EXPECT_TRUE(t1.isOn());
    EXPECT_FALSE(t2.isOn());
    EXPECT_TRUE(log.empty());
}

TEST_F(ToggleGroups, AllTogglesCanBeSwitchedOffOnPurpose) {
    runtime.frame();
    // This goes past the rule that one stays on: the group does not allow switching off, yet t1
    // goes off.
    group.setAllTogglesOff();
    EXPECT_FALSE(group.anyTogglesOn());
}

class Dropdowns : public UiTest {
protected:
    // The listener is added after the options are set, so changes holds what a test does and not
    // the setup.
    Dropdowns() {
        box("Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &quality.gameObject()).addComponent<Text>();
        quality.setCaptionText(scene.find("Caption")->getComponent<Text>());
        quality.setOptions({"Low", "Medium", "High"});
        quality.onValueChanged().add([this](int v) { changes.push_back(v); });
        behind.onClick().add([this] { ++behindClicks; });
    }
    // The list opens below the drop-down, 60 units an option.
    glm::vec2 option(int i) const { return at({950, 600 - 30 - 60 * static_cast<float>(i)}); }

    // Covers canvas (800,600) to (1100,660). Three options of 60 fill y 420 to 600 below it, so
    // option 0 is centred at y 570 and option 2 at 450.
    Dropdown& quality = panel("Quality", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {800, 600}, .size = {300, 60}})
                            .addComponent<Dropdown>();
    // Lies under where the list opens.
    Button& behind = panel("Behind", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {800, 400}, .size = {300, 200}})
                         .addComponent<Button>();
    std::vector<int> changes;
    int behindClicks = 0;
};

TEST_F(Dropdowns, ChoosingAnOptionSetsTheValueAndCloses) {
    const Text& caption = *quality.captionText();
    EXPECT_EQ(caption.text(), "Low");
    tap(0, centerOf(quality.gameObject()));
    ASSERT_TRUE(quality.isShown());
    EXPECT_EQ(quality.list()->transform().children().size(), 3u);

    tap(0, option(2));
    EXPECT_EQ(quality.value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_FALSE(quality.isShown());
    EXPECT_EQ(caption.text(), "High");
    EXPECT_EQ(behindClicks, 0);
    runtime.frame();

    // Choosing the option it already has changes nothing.
    tap(0, centerOf(quality.gameObject()));
    tap(0, option(2));
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(Dropdowns, AClickElsewhereClosesTheListWithoutAChoice) {
    tap(0, centerOf(quality.gameObject()));
    ASSERT_TRUE(quality.isShown());
    tap(0, at({1500, 100}));
    EXPECT_FALSE(quality.isShown());
    EXPECT_TRUE(changes.empty());

    // The list's blocker also keeps the click from what lies below it (under the list's end).
    runtime.frame();
    tap(0, centerOf(quality.gameObject()));
    // The list ends at y 420, so 410 is below it yet still on Behind. The first tap is used up
    // closing the list; the second, with the list gone, reaches the button.
    tap(0, at({950, 410}));
    EXPECT_EQ(behindClicks, 0);
    EXPECT_FALSE(quality.isShown());
    tap(0, at({950, 410}));
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(Dropdowns, ValuesAreClampedToTheOptions) {
    quality.setValue(7);
    EXPECT_EQ(quality.value(), 2);
    quality.setValue(-3);
    EXPECT_EQ(quality.value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    quality.setOptions({"Only"});
    // With one option left, 1 is clamped to 0, the value it already has, so nothing is reported.
    quality.setValue(1);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    EXPECT_EQ(quality.captionText()->text(), "Only");
}

TEST_F(Dropdowns, DisablingTheDropdownClosesItsList) {
    tap(0, centerOf(quality.gameObject()));
    GameObject* list = quality.list();
    ASSERT_NE(list, nullptr);
    quality.gameObject().setActive(false);
    EXPECT_TRUE(list->isDestroyed());
    // Disabling marks the list destroyed at once; after a frame neither it nor its blocker can be
    // found in the scene.
    runtime.frame();
    EXPECT_EQ(scene.find("Dropdown List"), nullptr);
    EXPECT_EQ(scene.find("Dropdown Blocker"), nullptr);
}

TEST_F(Dropdowns, TheListIsWrittenLikeTheCaptionOnTheDropdownsColourWithTheCurrentEntryMarked) {
    // The look is changed after the fixture has built the drop-down and before show(), so the list
    // has to take over the styles as they are on opening.
    Text& caption = *quality.captionText();
    caption.setFontSize(38);
    caption.setColor(Color{0.9f, 0.9f, 0.95f, 1.0f});
    caption.setAlignment(TextAlignment::MiddleCenter);
    quality.gameObject().getComponent<Image>()->setColor(Color{0.1f, 0.2f, 0.3f, 1.0f});
    quality.setValueWithoutNotify(1);
    quality.show();
    ASSERT_TRUE(quality.isShown());
    EXPECT_EQ(quality.list()->getComponent<Image>()->color(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    const auto& items = quality.list()->transform().children();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Text* label = items[i]->gameObject().getComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->fontSize(), 38) << i;
        EXPECT_EQ(label->color(), caption.color()) << i;
        EXPECT_EQ(label->alignment(), TextAlignment::MiddleCenter) << i;
        EXPECT_EQ(items[i]->gameObject().getComponent<Image>()->color() == Dropdown::kCurrentBand, i == 1) << i;
    }
}

TEST_F(Dropdowns, TheListOpensAboveWhenBelowItWouldCoverARectToKeepClearOrLeaveTheCanvas) {
    struct Case {
        const char* what;
        float dropdownY;  // canvas y of the drop-down's lower edge
        bool keepBehindClear;
        bool opensAbove;
    };
    // The list is 180 high. From 600 it would reach down to 420, over Behind's 400 to 600. From
    // 100 it would reach -80, outside the canvas, so it has to open upwards from 160.
    const Case cases[] = {
        {"room below", 600, false, false},
        {"a rect to keep clear below", 600, true, true},
        {"the canvas ends below", 100, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes the list of the case before, so that show() has to choose a side afresh.
        quality.hide();
        quality.rectTransform()->setAnchoredPosition({800, c.dropdownY});
        quality.setKeepClear(c.keepBehindClear ? std::vector<RectTransform*>{behind.rectTransform()}
                                                : std::vector<RectTransform*>{});
        quality.show();
        ASSERT_TRUE(quality.isShown());
        const Rect list = quality.list()->getComponent<RectTransform>()->canvasRect();
        const Rect own = quality.rectTransform()->canvasRect();
        if (c.opensAbove) {
            EXPECT_NEAR(list.min.y, own.max.y, 1e-3f);
        } else {
            EXPECT_NEAR(list.max.y, own.min.y, 1e-3f);
        }
        EXPECT_NEAR(list.height(), 180.0f, 1e-3f);
    }
}

TEST_F(Controls, AHoldButtonIsHeldWhileAnyFingerIsOnItAndLetGoWhenHidden) {
    GameObject& o = panel("Horn", {.size = {200, 200}});
    auto& relay = o.addComponent<PressRelay>();
    std::vector<std::string> log;
    relay.onPressed.add([&] { log.push_back("pressed"); });
    relay.onReleased.add([&] { log.push_back("released"); });

    // Two fingers make one hold: pressed is reported for the first finger down and released for
    // the last one up, with nothing in between.
    events.pointerDown(0, centerOf(o));
    events.pointerDown(1, centerOf(o));
    events.pointerUp(0, centerOf(o));
    EXPECT_TRUE(relay.held());  // the second finger is still on it
    events.pointerUp(1, centerOf(o));
    EXPECT_FALSE(relay.held());
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "released"}));

    log.clear();
    events.pointerDown(0, centerOf(o));
    // Hidden with the finger still down: no pointerUp is sent, so the relay has to let go and
    // report it by itself.
    o.setActive(false);
    EXPECT_FALSE(relay.held());
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(Controls, AnIndicatorLampColoursItsImageByItsState) {
    GameObject& o = panel("Wiper", {});
    auto& lamp = o.addComponent<IndicatorLamp>();
    lamp.offColor = {0.1f, 0.1f, 0.1f, 1.0f};
    lamp.onColor = {0.2f, 0.8f, 0.3f, 1.0f};
    // The colours are set before this frame because the lamp applies its off colour on starting.
    stepFrame(clock, runtime, 0.02);  // the lamp starts: the image shows off
    const Image& image = *o.getComponent<Image>();
    EXPECT_EQ(image.color(), lamp.offColor);
    lamp.SetLit(true);
    EXPECT_EQ(image.color(), lamp.onColor);
    lamp.SetLit(false);
    EXPECT_EQ(image.color(), lamp.offColor);
}

}  // namespace
}  // namespace bh::test
