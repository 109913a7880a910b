#include <gtest/gtest.h>

#include "InjectedInput.h"
#include "platform/ui/Button.h"

namespace bh::test {
namespace {

// A button at canvas (800,400)-(1200,600).
class ThroughInput : public InjectedInput {
protected:
    ThroughInput() { button.onClick().add([this] { ++clicks; }); }

    Button& button = panelAt("Button", {800, 400}, {400, 200}).addComponent<Button>();
    const glm::vec2 onButton{1000, 500};
    const glm::vec2 offButton{1500, 900};
    int clicks = 0;
};

TEST_F(ThroughInput, AClickOfTheMouseOrAFingerCallsTheBinding) {
    down(kMouseSource, onButton);
    up(kMouseSource, onButton);
    frame();
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(clicks, 0);
    frame();  // the up of a finger that came down this frame counts on the next
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged off and let go elsewhere: no click.
    down(5, onButton);
    frame();
    move(5, offButton);
    frame();
    up(5, offButton);
    frame();
    EXPECT_EQ(clicks, 1);

    // The window grows: the canvases follow before the fingers are handed on.
    screen.setScreenSize({1920, 1080});
    down(6, onButton);
    frame();
    up(6, onButton);
    frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(canvas.screenSize(), glm::vec2(1920, 1080));
}

TEST_F(ThroughInput, ATouchTheSystemTakesAwayReleasesWithoutAClick) {
    down(3, onButton);
    frame();
    EXPECT_TRUE(button.isPressed());
    input().inject(PointerCancel{3});
    frame();
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ThroughInput, TheMouseCursorIsTheHoveringFinger) {
    EXPECT_FALSE(events.isPointerOverControl(UiInput::kMouseHover));
    input().inject(MouseMove{at(onButton)});
    frame();
    EXPECT_TRUE(events.isPointerOverControl(UiInput::kMouseHover));
    input().inject(MouseMove{at(offButton)});
    frame();
    EXPECT_FALSE(events.isPointerOverControl(UiInput::kMouseHover));
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace bh::test
