// A pad drives the interface without a pointer: the d-pad and the stick move the focus between
// the buttons, A presses the focused one, B presses the shown Back.
#include <gtest/gtest.h>

#include <string>

#include "InjectedInput.h"
#include "platform/ui/Button.h"

namespace bh::test {
namespace {

// Buttons laid out in two rows, as a menu lays them out, and a Back button low on the left:
//   TL  TR
//   BL  BR
//   Back
class PadFocus : public InjectedInput {
protected:
    PadFocus() {
        for (auto& [name, at] : std::initializer_list<std::pair<const char*, glm::vec2>>{
                 {"TL", {400, 700}}, {"TR", {1200, 700}}, {"BL", {400, 400}}, {"BR", {1200, 400}}, {"Back", {100, 100}}}) {
            Button& b = panelAt(name, at, {300, 150}).addComponent<Button>();
            b.onClick().add([this, n = std::string(name)] { pressed += n + " "; });
        }
        frame();
    }
    void button(GamepadButton b) {
        input().inject(GamepadButtonChange{b, true});
        frame();
        input().inject(GamepadButtonChange{b, false});
        frame();
    }
    std::string focusedName() { return events.focused() ? events.focused()->gameObject().name() : "none"; }

    std::string pressed;
};

TEST_F(PadFocus, TheDpadMovesTheFocusAndAPressesTheFocusedButton) {
    EXPECT_EQ(focusedName(), "none");
    button(GamepadButton::A);
    EXPECT_EQ(pressed, "") << "nothing focused, nothing pressed";
    const struct {
        GamepadButton move;
        const char* expected;
    } steps[] = {{GamepadButton::DpadDown, "TL"},  // the first move focuses the top left
                 {GamepadButton::DpadRight, "TR"}, {GamepadButton::DpadRight, "TR"},  // nothing further right
                 {GamepadButton::DpadDown, "BR"},  {GamepadButton::DpadLeft, "BL"},
                 {GamepadButton::DpadDown, "Back"}, {GamepadButton::DpadUp, "BL"}};
    for (const auto& s : steps) {
        button(s.move);
        EXPECT_EQ(focusedName(), s.expected);
    }
    EXPECT_TRUE(events.focused()->isFocused());
    button(GamepadButton::A);
    EXPECT_EQ(pressed, "BL ");
}

TEST_F(PadFocus, TheStickMovesTheFocusOncePerPushAndAgainWhenHeld) {
    button(GamepadButton::DpadUp);  // focus TL
    input().inject(GamepadAxisChange{GamepadAxis::LeftX, 0.9f});
    frame();
    EXPECT_EQ(focusedName(), "TR");
    input().inject(GamepadAxisChange{GamepadAxis::LeftX, 0.0f});
    input().inject(GamepadAxisChange{GamepadAxis::LeftY, -0.9f});  // down
    frame();
    EXPECT_EQ(focusedName(), "BR");
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(focusedName(), "BR") << "held, it waits before moving again";
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NE(focusedName(), "BR") << "and then repeats";

    // A level steers with the stick: there it leaves the focus alone.
    input().inject(GamepadAxisChange{GamepadAxis::LeftY, 0.0f});
    frame();
    button(GamepadButton::DpadUp);
    const std::string before = focusedName();
    events.stickNavigates = false;
    input().inject(GamepadAxisChange{GamepadAxis::LeftX, -0.9f});
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(focusedName(), before);
}

TEST_F(PadFocus, BPressesTheShownBackButtonAndAFingerMovesTheFocus) {
    button(GamepadButton::B);
    EXPECT_EQ(pressed, "Back ");
    scene.find("/Canvas/Back")->setActive(false);
    button(GamepadButton::B);
    EXPECT_EQ(pressed, "Back ") << "a hidden Back is not pressed";

    button(GamepadButton::DpadDown);
    ASSERT_EQ(focusedName(), "TL");
    down(4, {1300, 450});  // a finger on BR
    frame();
    up(4, {1300, 450});
    frame();
    EXPECT_EQ(focusedName(), "BR");
    EXPECT_FALSE(scene.find("/Canvas/TL")->getComponent<Button>()->isFocused());
}

TEST_F(PadFocus, AnUnpluggedPadLetsGoOfWhatItHeld) {
    input().inject(GamepadAxisChange{GamepadAxis::RightTrigger, 1.0f});
    input().inject(GamepadButtonChange{GamepadButton::X, true});
    frame();
    ASSERT_EQ(input().gamepadAxis(GamepadAxis::RightTrigger), 1.0f);
    // What InputSystem does on SDL's removed event.
    InputSystem::padRemoved(input());
    frame();
    EXPECT_EQ(input().gamepadAxis(GamepadAxis::RightTrigger), 0.0f);
    EXPECT_FALSE(input().gamepadButton(GamepadButton::X));
}

}  // namespace
}  // namespace bh::test
