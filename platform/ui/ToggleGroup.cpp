/*
 * Keeps the list of enabled toggles and enforces the choice among them. A toggle coming on calls
 * toggleSwitchedOn(), which switches the others off through their own setters; each of those asks
 * anyOtherOn() before it goes off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Toggle.h"

namespace bh {

void ToggleGroup::describe(ComponentType<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff_).op("setAllTogglesOff", &ToggleGroup::setAllTogglesOff);
}

// A second add of the same toggle is ignored, so one remove() is enough to take it out.
void ToggleGroup::add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) { std::erase(toggles_, &toggle); }

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

bool ToggleGroup::anyOtherOn(const Toggle& except) const {
    if (switchingAllOff_) return true;  // lets each one go off
    return std::any_of(toggles_.begin(), toggles_.end(), [&](const Toggle* t) { return t != &except && t->isOn(); });
}

// The list is in joining order, so this is the earliest joined toggle that is on.
Toggle* ToggleGroup::firstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::toggleSwitchedOn(Toggle& toggle, bool notify) {
    // Toggles' events may add or remove toggles: walk a copy.
    const auto others = toggles_;
    for (Toggle* t : others) {
        if (t == &toggle || !t->isOn()) continue;
        if (notify) t->setIsOn(false);
        else t->setIsOnWithoutNotify(false);
    }
}

void ToggleGroup::setAllTogglesOff() {
    // While this is set, anyOtherOn() answers true; otherwise the last toggle on would refuse to
    // go off.
    switchingAllOff_ = true;
    const auto all = toggles_;
    for (Toggle* t : all) t->setIsOn(false);
    switchingAllOff_ = false;
}

void ToggleGroup::onStart() {
    // With nothing on and all-off not allowed, the first toggle to join is switched on, and its
    // listeners are told.
    if (allowSwitchOff_ || toggles_.empty() || anyTogglesOn()) return;
    toggles_.front()->setIsOn(true);
}

}  // namespace bh
