#pragma once
// A slider that sets the strength of the main camera's sharpen filter. The camera is looked up
// every frame, so a camera swapped in by the scene is picked up.

#include <memory>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Sharpen;

class SliderScript : public Component {
public:
    static void describe(ComponentType<SliderScript>& t);

    static constexpr const char* kMainCameraTag = "MainCamera";

    Sharpen* _sharpen = nullptr;  // on the object tagged "MainCamera"; null when it has none

    void onUpdate() override;

    // Bound to the slider's value change; does nothing without a filter.
    void MoveSlider(float value);

private:
    std::weak_ptr<const void> sharpenLife_;
};

}  // namespace bh
