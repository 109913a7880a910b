#pragma once
// The customization view's five category tabs (paint, wheels, rims, grill, hood): opening one
// slides its tab out and its panel up, closing the others. The hood tab is only offered for the
// trucks whose models have hoods. Leaving a tab (for another one or out of the view) puts the
// stored look back and hides the buy and choose buttons, so no preview or price of one page is
// left over on the next.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GarageManager;
class RectTransform;

class CustomizationManager : public Component {
public:
    static void describe(ComponentType<CustomizationManager>& t);

    static constexpr float kTabRestX = -30.0f;
    static constexpr float kTabHiddenX = -320.0f;
    static constexpr float kTabOpenX = 15.0f;
    static constexpr float kPanelClosedY = -320.0f;
    static constexpr float kPanelOpenY = 105.0f;
    static constexpr float kCloseSeconds = 0.1f;
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr int kCategories = 5;

    RectTransform* PiantBtn = nullptr;
    RectTransform* WheelBtn = nullptr;
    RectTransform* RimsBtn = nullptr;
    RectTransform* GrillBtn = nullptr;
    RectTransform* HoodBtn = nullptr;
    RectTransform* PiantPanel = nullptr;
    RectTransform* WheelPanel = nullptr;
    RectTransform* RimsPanel = nullptr;
    RectTransform* GrillPanel = nullptr;
    RectTransform* HoodPanel = nullptr;
    GarageManager* garage = nullptr;  // whose preview a tab change resets; empty: none is reset

    // Opens category n (0 paint … 4 hood); any other n closes them all.
    void CustomizationBtns(int n);
    // The open category, or -1.
    int openCategory() const { return open_; }

private:
    void tabTo(RectTransform* tab, float x, float seconds);
    void panelTo(RectTransform* panel, float y, float seconds);

    int open_ = -1;
};

}  // namespace bh
