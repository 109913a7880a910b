#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace bh::test {
namespace {

// Four panels on the 1920×1080 canvas, which the 960×540 screen shows at half size:
//   A (100,100)-(300,200)   D (250,150)-(350,250), made after A so it lies over it
//   B (1520,780)-(1820,980) C (960,490)-(1160,540), a 100×100 box scaled (2, 0.5) about its
//                            upper-left pivot
class HitTest : public UiTest {
protected:
    HitTest() {
        panel("A", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {200, 100}});
        panel("B", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-100, -100}, .size = {300, 200}});
        panel("C", {.pivot = {0, 1}, .scale = {2, 0.5f, 1}});
        panel("D", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {250, 150}, .size = {100, 100}});
    }
    std::string hitAt(const glm::vec2& screen) const {
        const EventSystem::Hit hit = events.raycast(screen);
        return hit.graphic ? hit.graphic->gameObject().name() : "";
    }
    GameObject& object(const char* name) const { return *scene.findIncludingInactive(name); }
};

struct PointCase {
    glm::vec2 screen;  // pixels, origin top left
    const char* expected;
};

TEST_F(HitTest, FindsTheTopmostPanelUnderAScreenPoint) {
    const PointCase cases[] = {
        {{60, 480}, "A"},     // canvas (120, 120)
        {{140, 450}, "D"},    // (280, 180): A and D overlap, D is drawn later
        {{170, 420}, "D"},    // (340, 240)
        {{155, 480}, ""},     // (310, 120): right of A, below D
        {{800, 100}, "B"},    // (1600, 880)
        {{500, 280}, "C"},    // (1000, 520)
        {{470, 280}, ""},     // (940, 520): left of C's pivot
        {{500, 300}, ""},     // (1000, 480): below C's scaled height
        {{590, 280}, ""},     // (1180, 520): right of C's scaled width
        {{50, 490}, "A"},     // (100, 100): the lower left corner belongs to A
        {{150, 465}, "D"},    // (300, 150): A's right edge is D's
        {{0, 0}, ""},
    };
    for (const PointCase& c : cases) EXPECT_EQ(hitAt(c.screen), c.expected) << c.screen.x << "," << c.screen.y;
}

TEST_F(HitTest, SkipsInactiveObjectsDisabledImagesAndNonTargets) {
    const glm::vec2 overlap{140, 450};
    object("D").setActive(false);
    EXPECT_EQ(hitAt(overlap), "A");
    object("D").setActive(true);
    object("D").getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(hitAt(overlap), "A");
    object("D").getComponent<Image>()->setEnabled(true);
    object("D").getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(hitAt(overlap), "A");

    // A child of an inactive parent is out as well.
    GameObject& child = panel("child", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &object("B"));
    EXPECT_EQ(hitAt({800, 100}), "child");
    object("B").setActive(false);
    EXPECT_EQ(hitAt({800, 100}), "");
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(HitTest, TextLetsThePointerThroughUnlessItIsATarget) {
    GameObject& label = box("label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &object("A"));
    auto& text = label.addComponent<Text>();
    EXPECT_EQ(hitAt({60, 480}), "A");
    text.setRaycastTarget(true);
    EXPECT_EQ(hitAt({60, 480}), "label");
}

TEST_F(HitTest, CanvasGroupsThatDoNotBlockLetThePointerThrough) {
    auto& group = object("D").addComponent<CanvasGroup>();
    group.setBlocksRaycasts(false);
    EXPECT_EQ(hitAt({140, 450}), "A");

    // A group higher up counts for everything under it; one that ignores its parents does not.
    group.setBlocksRaycasts(true);
    canvasObject.addComponent<CanvasGroup>().setBlocksRaycasts(false);
    EXPECT_EQ(hitAt({140, 450}), "");
    group.setIgnoreParentGroups(true);
    EXPECT_EQ(hitAt({140, 450}), "D");
}

TEST_F(HitTest, ANonInteractableGroupCatchesThePointerButItsControlsGetNothing) {
    int clicksA = 0, clicksD = 0;
    object("A").addComponent<Button>().onClick().add([&] { ++clicksA; });
    object("D").addComponent<Button>().onClick().add([&] { ++clicksD; });
    object("D").addComponent<CanvasGroup>().setInteractable(false);

    EXPECT_EQ(hitAt({140, 450}), "D");
    tap(0, {140, 450});
    EXPECT_EQ(clicksD, 0);
    EXPECT_EQ(clicksA, 0);

    object("D").getComponent<CanvasGroup>()->setInteractable(true);
    tap(0, {140, 450});
    EXPECT_EQ(clicksD, 1);
}

TEST_F(HitTest, CanvasesAreHitBySortOrder) {
    GameObject& overlayObject = scene.createObject("Overlay");
    auto& overlay = overlayObject.addComponent<Canvas>();
    overlay.setScreenSize(960.0f, 540.0f);
    panel("cover", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &overlayObject);

    overlay.setSortOrder(1);
    EXPECT_EQ(hitAt({60, 480}), "cover");
    overlay.setSortOrder(-1);
    EXPECT_EQ(hitAt({60, 480}), "A");
    EXPECT_EQ(hitAt({155, 480}), "cover");  // nothing of the main canvas there
    // Equal orders: the canvas later in the scene is on top.
    overlay.setSortOrder(0);
    EXPECT_EQ(hitAt({60, 480}), "cover");
}

// Canvases and event systems are looked up in lists kept as they are switched on and off: one
// switched off and on again must come back in its place in the scene, not at the end.
TEST_F(HitTest, CanvasesAndEventSystemsSwitchedOffAndOnKeepTheirPlaceInTheScene) {
    GameObject& overlayObject = scene.createObject("Overlay");
    auto& overlay = overlayObject.addComponent<Canvas>();
    GameObject& spareObject = scene.createObject("SpareEvents");
    auto& spare = spareObject.addComponent<EventSystem>();
    const std::vector<Canvas*> bothCanvases{&canvas, &overlay};

    canvas.setEnabled(false);
    EXPECT_EQ(Canvas::inDrawOrder(scene), std::vector<Canvas*>{&overlay});
    canvas.setEnabled(true);
    EXPECT_EQ(Canvas::inDrawOrder(scene), bothCanvases);
    canvasObject.setActive(false);
    canvasObject.setActive(true);
    EXPECT_EQ(Canvas::inDrawOrder(scene), bothCanvases);

    events.setEnabled(false);
    EXPECT_EQ(EventSystem::find(scene), &spare);
    events.setEnabled(true);
    EXPECT_EQ(EventSystem::find(scene), &events);
    // Destroyed but not yet swept: already gone for the lookups.
    scene.destroy(events.gameObject());
    scene.destroy(overlayObject);
    EXPECT_EQ(EventSystem::find(scene), &spare);
    EXPECT_EQ(Canvas::inDrawOrder(scene), std::vector<Canvas*>{&canvas});
}

TEST_F(HitTest, ANestedCanvasIsARootOfItsOwn) {
    GameObject& popupObject = scene.createObject("Popup", &object("A"));
    auto& popup = popupObject.addComponent<Canvas>();
    popup.setScreenSize(960.0f, 540.0f);
    popup.setSortOrder(-1);
    panel("popupCover", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &popupObject);

    std::vector<std::string> drawn;
    for (const Graphic* g : canvas.graphicsInDrawOrder()) drawn.push_back(g->gameObject().name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B", "C", "D"}));
    // Below the main canvas, over the whole screen.
    EXPECT_EQ(hitAt({60, 480}), "A");
    EXPECT_EQ(hitAt({5, 5}), "popupCover");
}

}  // namespace
}  // namespace bh::test
