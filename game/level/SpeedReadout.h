#pragma once
// The HUD's speed: the dashboard display's vehicle speed in whole km/h, written into a label
// only when the number changes.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class DashboardDisplay;
class Text;

class SpeedReadout : public Component {
public:
    static void describe(ComponentType<SpeedReadout>& t);

    DashboardDisplay* dashboard = nullptr;
    Text* label = nullptr;  // none: the Text on this object

    // Whole km/h as shown: rounded, and never negative (reversing reads as a speed too).
    static int shownKmh(float kmh);

    void onStart() override;
    void onUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace bh
