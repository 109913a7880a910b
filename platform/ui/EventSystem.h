#pragma once
// The pointer side of the interface: the app feeds it fingers (or the mouse, as one finger) in
// screen pixels, origin top left, y down; it finds what they hit in the canvases of its scene
// and hands presses, drags, ups and clicks to the controls.
//
// Hits go to raycast targets (Graphics with raycastTarget) on active objects, topmost first:
// canvases by sort order, within one the last drawn. A CanvasGroup that does not block raycasts
// lets the pointer through its branch; one that is not interactable still catches the pointer
// there but hands nothing to its controls. A press belongs to the control it began on until
// the finger comes up: drags and the up go to it wherever the finger is, and it is a click
// when the finger comes up over that same control.

#include <map>
#include <vector>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace bh {

template <class C>
class ComponentType;
class Canvas;
class Graphic;
class PointerHandler;
class Scene;
class Selectable;

class EventSystem : public Component {
public:
    static void describe(ComponentType<EventSystem>& t);

    void pointerDown(int fingerId, const glm::vec2& screenPos);
    // A finger that is not down is remembered as hovering there (a mouse).
    void pointerMove(int fingerId, const glm::vec2& screenPos);
    void pointerUp(int fingerId, const glm::vec2& screenPos);
    // The finger was lost: its control gets an up marked cancelled, and no click.
    void cancel(int fingerId);

    // Whether that finger (down or hovering) is over a raycast target right now.
    bool isPointerOverControl(int fingerId) const;
    // The control that finger's press belongs to, or null.
    Component* pressTarget(int fingerId) const;
    // The last selectable a press was taken by.
    Selectable* currentSelected() const;

    // The control a pad has focused, or null (none yet, or it went away or was hidden).
    Selectable* focused() const;
    void setFocus(Selectable* control);
    // Moves the focus towards a direction in screen pixels (x right, y down); false when there
    // is nothing that way.
    bool navigate(const glm::vec2& direction);
    // Presses the focused control; false without one.
    bool submit();
    // Presses the shown "Back" or "Close" control; false without one.
    bool back();
    // Whether a pad's stick moves the focus here (a level steers with it instead; the d-pad
    // always does).
    bool stickNavigates = true;

    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        glm::vec2 position{0.0f};  // canvas units
    };
    // The topmost raycast target under a screen point.
    Hit raycast(const glm::vec2& screenPos) const;

    // The first active, enabled EventSystem of a scene.
    static EventSystem* find(const Scene& scene);

    // Keeps the scene's list of event systems, which find reads.
    void onEnable() override;
    // Fingers held down are cancelled.
    void onDisable() override;

private:
    struct Finger {
        glm::vec2 screen{0.0f};
        bool down = false;
        Component* target = nullptr;
        PointerHandler* handler = nullptr;
        std::weak_ptr<const void> targetLife;
        Canvas* canvas = nullptr;
        std::weak_ptr<const void> canvasLife;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };
    static PointerHandler* handlerFor(const Graphic& graphic, Component*& component);
    static bool live(const Finger& f);
    static PointerEvent makeEvent(int fingerId, const Finger& f, const glm::vec2& screenPos);

    std::vector<Selectable*> navigable() const;
    glm::vec2 screenCentre(const Selectable& control) const;

    std::map<int, Finger> fingers_;
    Selectable* focus_ = nullptr;
    std::weak_ptr<const void> focusLife_;
    Selectable* selected_ = nullptr;
    std::weak_ptr<const void> selectedLife_;
};

}  // namespace bh
