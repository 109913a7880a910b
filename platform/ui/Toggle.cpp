/*
 * Holds an on/off state that a ToggleGroup may overrule. Clicks and both setters end in set(),
 * which asks the group whether switching off is allowed, stores the state, has the group switch
 * the others off, then updates the graphic and tells listeners. The toggle is in its group's list
 * only while enabled. Group and graphic are raw pointers paired with lifetime tokens, so each
 * reads as null once its object is gone.
 */
#include "platform/ui/Toggle.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace bh {

void Toggle::describe(ComponentType<Toggle>& t) {
    t.field("interactable", &Toggle::interactable_)
        .field("targetGraphic", &Toggle::targetGraphic_)
        .field("normalColor", &Toggle::normalColor_)
        .field("pressedColor", &Toggle::pressedColor_)
        .field("disabledColor", &Toggle::disabledColor_)
        .field("isOn", &Toggle::isOn_)
        .field("group", &Toggle::group_)
        .field("graphic", &Toggle::graphic_)
        .field("onValueChanged", &Toggle::onValueChanged_)
        .op("setIsOn", &Toggle::setIsOn)
        .op("setInteractable", &Toggle::setInteractable);
}

ToggleGroup* Toggle::group() const { return groupLife_.expired() ? nullptr : group_; }
Graphic* Toggle::graphic() const { return graphicLife_.expired() ? nullptr : graphic_; }

void Toggle::setGroup(ToggleGroup* group) {
    const bool joined = isActiveAndEnabled();
    // A disabled toggle is in no list, so it only changes its pointer here and joins in
    // onEnable().
    if (ToggleGroup* old = this->group(); old && joined) old->remove(*this);
    group_ = group;
    groupLife_ = group ? group->lifetime() : std::weak_ptr<const void>{};
    if (group && joined) {
        group->add(*this);
        if (isOn_) group->toggleSwitchedOn(*this, true);
    }
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    graphicLife_ = graphic ? graphic->lifetime() : std::weak_ptr<const void>{};
    updateGraphic();
}

void Toggle::onCreate() {
    Selectable::onCreate();
    // Pointers loaded from a scene have no token yet, and an empty token counts as expired: until
    // this runs, group() and graphic() return null.
    groupLife_ = group_ ? group_->lifetime() : std::weak_ptr<const void>{};
    graphicLife_ = graphic_ ? graphic_->lifetime() : std::weak_ptr<const void>{};
    updateGraphic();
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group()) {
        g->add(*this);
        // The toggle that comes on last wins, quietly: this is set-up, not a choice.
        if (isOn_) g->toggleSwitchedOn(*this, false);
    }
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group()) g->remove(*this);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    // A disabled toggle changes freely, without the group's rules.
    ToggleGroup* g = isActiveAndEnabled() ? group() : nullptr;
    // For the last toggle still on, the request turns back into "on", so the next line finds no
    // change and no event fires.
    if (!on && g && !g->allowSwitchOff() && !g->anyOtherOn(*this)) on = true;
    if (on == isOn_) return;
    isOn_ = on;
    // isOn_ must be stored before this. With A on and B switched on, the group calls A's setter,
    // and A may go off only because anyOtherOn() already sees B on.
    if (on && g) g->toggleSwitchedOn(*this, notify);
    updateGraphic();
    if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::updateGraphic() {
    if (Graphic* g = graphic()) g->setEnabled(isOn_);
}

}  // namespace bh
