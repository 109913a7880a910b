#pragma once
// Colours a HUD image by an on/off state, so a dashboard light (hazard, wiper, blinkers) shows
// on its button: bind the light's onChanged to SetLit.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Image;

class IndicatorLamp : public Component {
public:
    static void describe(ComponentType<IndicatorLamp>& t);

    Image* image = nullptr;  // none: the Image on this object
    Color offColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color onColor{1.0f, 0.65f, 0.1f, 1.0f};
    bool lit = false;

    void SetLit(bool on);

    void onStart() override;

private:
    void apply();
};

}  // namespace bh
