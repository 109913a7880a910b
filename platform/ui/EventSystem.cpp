/*
 * Turns raw finger positions into calls on interface controls, and separately moves a focus
 * between controls for a pad. A press is resolved once: raycast finds the graphic, handlerFor
 * climbs from it to the control, and the result is kept per finger in fingers_, which later moves
 * and the up read instead of hitting again. Callbacks may destroy controls or call back in here,
 * so stored pointers are paired with a lifetime token that is checked before use, and the finger's
 * record is copied or left alone once a handler runs.
 */
#include "platform/ui/EventSystem.h"

#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace bh {

void EventSystem::describe(ComponentType<EventSystem>& t) { t.field("stickNavigates", &EventSystem::stickNavigates); }

namespace {
// Its address is the key, so the value does not matter.
const char kEventSystems = 0;  // the key of the scene's list of event systems
}

EventSystem* EventSystem::find(const Scene& scene) {
    if (scene.lifecycleHeld()) {
        // Objects built under a held lifecycle are not enabled yet, so not listed.
        for (const auto& o : scene.objects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            if (auto* e = o->getComponent<EventSystem>(); e && e->enabled()) return e;
        }
        return nullptr;
    }
    // Only the first event system of an object counts, as getComponent finds it.
    for (Component* listed : scene.listed(&kEventSystems)) {
        const GameObject& o = listed->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        // With two event systems on one object, getComponent returns the first, so the second is
        // passed over here even if it is listed.
        if (auto* e = o.getComponent<EventSystem>(); e == listed && e->enabled()) return e;
    }
    return nullptr;
}

void EventSystem::onEnable() { scene().list(&kEventSystems, *this); }

// Walks canvases and their graphics backwards, since both come in draw order and the last drawn is
// on top. A graphic whose group lets the pointer through is skipped and the search goes on beneath
// it. When nothing is hit, the returned graphic is null.
EventSystem::Hit EventSystem::raycast(const glm::vec2& screenPos) const {
    const std::vector<Canvas*> canvases = Canvas::inDrawOrder(scene());
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const glm::vec2 p = (*c)->screenToCanvas(screenPos);
        const std::vector<Graphic*> graphics = (*c)->graphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget() || !(*g)->hitTest(p)) continue;
            if (!CanvasGroup::effective((*g)->gameObject()).blocksRaycasts) continue;
            return Hit{*g, *c, p};
        }
    }
    return {};
}

// Climbs from the hit graphic to the nearest object with an enabled handler, so a press on a
// button's label reaches the button. Disabled handlers are passed over and the climb goes on. On
// success component and the returned handler are the same object seen through two types: the first
// gives lifetime and state, the second takes the events.
PointerHandler* EventSystem::handlerFor(const Graphic& graphic, Component*& component) {
    component = nullptr;
    if (!CanvasGroup::effective(graphic.gameObject()).interactable) return nullptr;
    for (const Transform* t = &graphic.gameObject().transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled()) {
                component = c.get();
                return h;
            }
        }
    }
    return nullptr;
}

bool EventSystem::live(const Finger& f) {
    return f.handler && !f.targetLife.expired() && f.target->isActiveAndEnabled() &&
           !f.target->gameObject().isDestroyed();
}

PointerEvent EventSystem::makeEvent(int fingerId, const Finger& f, const glm::vec2& screenPos) {
    PointerEvent e;
    e.fingerId = fingerId;
    e.screenPosition = screenPos;
    // The press's canvas stays its frame of reference, even if that canvas went away.
    e.canvas = f.canvasLife.expired() ? nullptr : f.canvas;
    // Without its canvas a screen point cannot be converted, so the last known position stands in
    // and delta becomes zero.
    e.position = e.canvas ? e.canvas->screenToCanvas(screenPos) : f.lastPosition;
    e.pressPosition = f.pressPosition;
    e.delta = e.position - f.lastPosition;
    return e;
}

void EventSystem::pointerDown(int fingerId, const glm::vec2& screenPos) {
    if (!isActiveAndEnabled()) return;
    // A second down without an up between them ends the old press first, so its control is not
    // left held.
    if (auto it = fingers_.find(fingerId); it != fingers_.end() && it->second.down) cancel(fingerId);

    Finger f;
    f.screen = screenPos;
    f.down = true;
    const Hit hit = raycast(screenPos);
    if (hit.graphic) {
        f.handler = handlerFor(*hit.graphic, f.target);
        if (f.handler) {
            f.targetLife = f.target->lifetime();
            f.canvas = hit.canvas;
            f.canvasLife = hit.canvas->lifetime();
            f.pressPosition = f.lastPosition = hit.position;
        }
    }
    // Stored even when no control took the press, so that hover queries and the later up find the
    // finger, and before the handler runs, so that pressTarget already answers inside it.
    fingers_[fingerId] = f;
    if (!f.handler) return;

    if (auto* s = dynamic_cast<Selectable*>(f.target); s && s->isInteractable()) {
        selected_ = s;
        selectedLife_ = s->lifetime();
        // A press moves the focus only when there already is one; touch alone never starts it.
        if (focused()) setFocus(s);
    }
    // Handlers may call back into us: only the copy is touched from here on.
    f.handler->onPointerDown(makeEvent(fingerId, f, screenPos));
}

void EventSystem::pointerMove(int fingerId, const glm::vec2& screenPos) {
    if (!isActiveAndEnabled()) return;
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) {
        fingers_[fingerId].screen = screenPos;
        return;
    }
    Finger& f = it->second;
    if (f.screen == screenPos) return;
    f.screen = screenPos;
    if (!f.down || !live(f)) return;
    const PointerEvent e = makeEvent(fingerId, f, screenPos);
    // Updated before the handler runs, so the next delta starts here and the record is not touched
    // after the callback.
    f.lastPosition = e.position;
    PointerHandler* handler = f.handler;
    handler->onPointerDrag(e);
}

// Erases the record before any callback, so the finger is forgotten even if this component is
// disabled or the control is gone. The control gets its up first, then a click if the graphic now
// under the finger leads to the same handler.
void EventSystem::pointerUp(int fingerId, const glm::vec2& screenPos) {
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) return;
    const Finger f = it->second;
    fingers_.erase(it);
    if (!isActiveAndEnabled() || !f.down || !live(f)) return;

    const PointerEvent e = makeEvent(fingerId, f, screenPos);
    f.handler->onPointerUp(e);
    // The up handler may have destroyed or disabled the control, so it is checked again before the
    // click.
    if (!live(f)) return;
    const Hit hit = raycast(screenPos);
    Component* over = nullptr;
    if (hit.graphic && handlerFor(*hit.graphic, over) == f.handler) f.handler->onPointerClick(e);
}

void EventSystem::cancel(int fingerId) {
    auto it = fingers_.find(fingerId);
    if (it == fingers_.end()) return;
    const Finger f = it->second;
    fingers_.erase(it);
    if (!f.down || !live(f)) return;
    PointerEvent e = makeEvent(fingerId, f, f.screen);
    e.cancelled = true;
    f.handler->onPointerUp(e);
}

void EventSystem::onDisable() {
    scene().unlist(&kEventSystems, *this);
    // The ids are copied first because cancel erases from the map being walked.
    std::vector<int> ids;
    for (const auto& [id, f] : fingers_) ids.push_back(id);
    for (int id : ids) cancel(id);
    fingers_.clear();
}

bool EventSystem::isPointerOverControl(int fingerId) const {
    const auto it = fingers_.find(fingerId);
    return it != fingers_.end() && raycast(it->second.screen).graphic != nullptr;
}

Component* EventSystem::pressTarget(int fingerId) const {
    const auto it = fingers_.find(fingerId);
    return it != fingers_.end() && it->second.down && live(it->second) ? it->second.target : nullptr;
}

Selectable* EventSystem::currentSelected() const { return selectedLife_.expired() ? nullptr : selected_; }

// The stored focus is not cleared when its control is hidden, so it counts again once that control
// is navigable.
Selectable* EventSystem::focused() const {
    if (focusLife_.expired() || !focus_ || !focus_->isNavigable() || !Canvas::of(focus_->gameObject())) return nullptr;
    return focus_;
}

void EventSystem::setFocus(Selectable* control) {
    if (!focusLife_.expired() && focus_ && focus_ != control) focus_->setFocused(false);
    focus_ = control;
    focusLife_ = control ? control->lifetime() : std::weak_ptr<const void>{};
    if (control) control->setFocused(true);
}

// Requires a rect and a canvas because screenCentre uses both without checking.
std::vector<Selectable*> EventSystem::navigable() const {
    std::vector<Selectable*> found;
    for (const auto& o : scene().objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isNavigable() && s->rectTransform() && Canvas::of(*o))
                found.push_back(s);
    }
    return found;
}

glm::vec2 EventSystem::screenCentre(const Selectable& control) const {
    const Canvas* canvas = Canvas::of(control.gameObject());
    return canvas->canvasToScreen(control.rectTransform()->canvasRect().center());
}

bool EventSystem::navigate(const glm::vec2& direction) {
    if (!isActiveAndEnabled() || glm::length(direction) < 1e-6f) return false;
    const std::vector<Selectable*> all = navigable();
    if (all.empty()) return false;
    Selectable* from = focused();
    if (!from) {
        // Nothing focused yet: the top left control, reading order.
        Selectable* best = all.front();
        for (Selectable* s : all) {
            const glm::vec2 a = screenCentre(*s), b = screenCentre(*best);
            // The smallest x + y wins: (40, 50) at 90 beats (200, 20) at 220.
            if (a.y + a.x < b.y + b.x) best = s;
        }
        setFocus(best);
        return true;
    }
    const glm::vec2 d = glm::normalize(direction);
    const glm::vec2 here = screenCentre(*from);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : all) {
        if (s == from) continue;
        const glm::vec2 gap = screenCentre(*s) - here;
        const float along = glm::dot(gap, d);
        // Leaves out controls behind, level with, or no more than a pixel ahead of the focused
        // one.
        if (along <= 1.0f) continue;
        // Straight ahead counts more than off to the side.
        const float across = std::abs(gap.x * d.y - gap.y * d.x);
        // The lowest score wins. Moving right, a gap of (100, 0) scores 100 and one of (60, 30)
        // scores 60 + 2 * 30 = 120, so the farther control straight ahead is chosen.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    if (!best) return false;
    setFocus(best);
    return true;
}

bool EventSystem::submit() {
    Selectable* s = focused();
    if (!isActiveAndEnabled() || !s) return false;
    s->submit();
    return true;
}

bool EventSystem::back() {
    if (!isActiveAndEnabled()) return false;
    const std::vector<Canvas*> canvases = Canvas::inDrawOrder(scene());
    // The topmost canvas first: a panel over the menu closes before the menu goes back.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
        for (Selectable* s : navigable()) {
            const std::string& name = s->gameObject().name();
            if (Canvas::of(s->gameObject()) == *c && (name == "Back" || name == "Close")) {
                // Returns straight after, as submit may change the scene these lists were built
                // from.
                s->submit();
                return true;
            }
        }
    return false;
}

}  // namespace bh
