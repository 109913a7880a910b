#pragma once
// Switches the camera's post-processing effect on or off by the effect switch's stored choice
// ("isEffectEnable": 0 on, anything else off), each time this component is enabled.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class PostProcessing;

class CameraImageEffect : public Component {
public:
    static void describe(ComponentType<CameraImageEffect>& t);

    PostProcessing* postEffect = nullptr;  // taken from this object at creation; may be null

    void onCreate() override;
    void onEnable() override;
};

}  // namespace bh
