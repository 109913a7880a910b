#pragma once
// Slides the loading panel's truck and driver pictures into place whenever the panel shows.

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace bh {

template <class C>
class ComponentType;
class RectTransform;

class LoadingScreen : public Component {
public:
    static void describe(ComponentType<LoadingScreen>& t);

    RectTransform* Truck = nullptr;
    RectTransform* Driver = nullptr;
    RectTransform* wheel = nullptr;  // part of the art; nothing moves it
    Ease ease = kDefaultEase;

    static constexpr float kTruckX = -145.0f;
    static constexpr float kDriverX = 145.0f;
    static constexpr float kSlideSeconds = 0.5f;

    void onEnable() override;
    void onStart() override;

private:
    Routine intro();
    void slideTruck();
};

}  // namespace bh
