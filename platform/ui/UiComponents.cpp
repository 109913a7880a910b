/*
 * Enters the concrete interface components in a ComponentRegistry, each under a text name equal to
 * its class name. The registry belongs to the caller and is only filled here; no component is
 * created.
 */
#include "platform/ui/UiComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndicatorLamp.h"
#include "platform/ui/PanelSwitch.h"
#include "platform/ui/Pedal.h"
#include "platform/ui/PressRelay.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SteerButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/Text.h"
#include "platform/ui/TiltSteering.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace bh {

// A new component needs both its include above and a line here, as add takes the class as a
// template argument.
void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    // Selectable, which this and other controls derive from, has no entry of its own: each
    // control's describe lists the inherited fields it exposes.
    registry.add<Slider>("Slider");
    registry.add<Toggle>("Toggle");
    registry.add<ToggleGroup>("ToggleGroup");
    registry.add<Dropdown>("Dropdown");
    registry.add<EventSystem>("EventSystem");
    registry.add<RectMask>("RectMask");
    registry.add<SteeringWheel>("SteeringWheel");
    registry.add<Pedal>("Pedal");
    // HoldControl, the base of this one, is likewise left out.
    registry.add<SteerButton>("SteerButton");
    registry.add<TiltSteering>("TiltSteering");
    registry.add<PressRelay>("PressRelay");
    registry.add<PanelSwitch>("PanelSwitch");
    registry.add<IndicatorLamp>("IndicatorLamp");
}

}  // namespace bh
