/*
 * Moves five tabs and five panels to the places that match the one open category. A tap arrives in
 * CustomizationBtns, which settles the preview, records the new category and then sends each
 * element through tabTo or panelTo. Those two end whatever tween is bound to the element before
 * starting the next, so two moves never pull at one element. Tabs and panels are paired by index,
 * so both arrays must keep the same order.
 */
#include "game/menu/CustomizationManager.h"

#include <array>

#include "game/menu/GarageManager.h"
#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace bh {

void CustomizationManager::describe(ComponentType<CustomizationManager>& t) {
    t.field("PiantBtn", &CustomizationManager::PiantBtn).required()
        .field("WheelBtn", &CustomizationManager::WheelBtn).required()
        .field("RimsBtn", &CustomizationManager::RimsBtn).required()
        .field("GrillBtn", &CustomizationManager::GrillBtn).required()
        .field("HoodBtn", &CustomizationManager::HoodBtn).required()
        .field("PiantPanel", &CustomizationManager::PiantPanel).required()
        .field("WheelPanel", &CustomizationManager::WheelPanel).required()
        .field("RimsPanel", &CustomizationManager::RimsPanel).required()
        .field("GrillPanel", &CustomizationManager::GrillPanel).required()
        .field("HoodPanel", &CustomizationManager::HoodPanel).required()
        .field("garage", &CustomizationManager::garage)
        .op("CustomizationBtns", &CustomizationManager::CustomizationBtns);
}

void CustomizationManager::tabTo(RectTransform* tab, float x, float seconds) {
    if (!tab) return;
    Tweens& tweens = runtime().service<Tweens>();
    tweens.killBoundTo(tab->lifetime());  // a quick second tap takes over from the first
    tweenAnchoredX(tweens, *tab, x, seconds);
}

void CustomizationManager::panelTo(RectTransform* panel, float y, float seconds) {
    if (!panel) return;
    Tweens& tweens = runtime().service<Tweens>();
    tweens.killBoundTo(panel->lifetime());
    // Binding the tween to the panel's lifetime is what lets the killBoundTo above find it on the
    // next move.
    tweens.to<float>([panel] { return panel->worldY(); }, [panel](float v) { panel->setWorldY(v); }, y, seconds)
        .bindTo(panel->lifetime());
}

void CustomizationManager::CustomizationBtns(int n) {
    const std::array<RectTransform*, kCategories> tabs{PiantBtn, WheelBtn, RimsBtn, GrillBtn, HoodBtn};
    const std::array<RectTransform*, kCategories> panels{PiantPanel, WheelPanel, RimsPanel, GrillPanel, HoodPanel};
    const int truck = runtime().service<KeyValueStore>().getInt(profile::CurrentTruckID);
    // Numbers out of range collapse to -1, so 7 and -3 both mean closed, and closing an already
    // closed view counts as no change.
    const int next = n >= 0 && n < kCategories ? n : -1;
    // A tap on the open tab keeps its preview; any other move leaves the page.
    if (next != open_ && garage) garage->ResetPreview();
    open_ = next;
    // Each element gets one move to where it ends: the open tab and panel, or their rest place.
    for (int i = 0; i < kCategories; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // An n out of range equals no index, so all five pairs take the closing moves below.
        if (i == n) {
            tabTo(tabs[k], kTabOpenX, kOpenSeconds);
            panelTo(panels[k], kPanelOpenY, kOpenSeconds);
            continue;
        }
        // Index 4 is the hood. For a truck without hoods its tab goes to -320 instead of resting
        // at -30; the truck is read anew on each call, so a change of truck shows at the next one.
        const bool hiddenHood = i == kCategories - 1 && !GarageManager::offersHood(truck);
        tabTo(tabs[k], hiddenHood ? kTabHiddenX : kTabRestX, kCloseSeconds);
        panelTo(panels[k], kPanelClosedY, kCloseSeconds);
    }
}

}  // namespace bh
