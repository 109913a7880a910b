#include "game/settings/SliderScript.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sharpen.h"

namespace bh {

void SliderScript::describe(ComponentType<SliderScript>& t) {
    t.field("_sharpen", &SliderScript::_sharpen).op("MoveSlider", &SliderScript::MoveSlider);
}

void SliderScript::onUpdate() {
    GameObject* camera = scene().findWithTag(kMainCameraTag);
    _sharpen = camera ? camera->getComponent<Sharpen>() : nullptr;
    sharpenLife_ = _sharpen ? _sharpen->lifetime() : std::weak_ptr<const void>{};
}

void SliderScript::MoveSlider(float value) {
    // Input comes before this frame's refresh: the camera kept from the last frame may be gone.
    if (_sharpen && !sharpenLife_.expired()) _sharpen->setStrength(value);
}

}  // namespace bh
