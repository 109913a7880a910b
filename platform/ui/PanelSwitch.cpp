/*
 * Offers switching its own object on and off as bindable operations, which all go through
 * SetShown.
 */
#include "platform/ui/PanelSwitch.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh {

void PanelSwitch::describe(ComponentType<PanelSwitch>& t) {
    t.op("Show", &PanelSwitch::Show)
        .op("Hide", &PanelSwitch::Hide)
        .op("Toggle", &PanelSwitch::Toggle)
        .op("SetShown", &PanelSwitch::SetShown);
}

void PanelSwitch::Show() { SetShown(true); }
void PanelSwitch::Hide() { SetShown(false); }
// Inverts activeSelf, so a second call undoes the first.
void PanelSwitch::Toggle() { SetShown(!gameObject().activeSelf()); }
void PanelSwitch::SetShown(bool shown) { gameObject().setActive(shown); }

}  // namespace bh
