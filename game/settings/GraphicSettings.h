#pragma once
// The compact settings panel: the graphics list and a two-entry control list (0 buttons,
// 1 tilt; the steering wheel is not offered here). It shows the profile every time it is shown
// and, unlike the full panel, leaves the resolution factor alone.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Dropdown;

class GraphicSettings : public Component {
public:
    static void describe(ComponentType<GraphicSettings>& t);

    Dropdown* graphicDropdown = nullptr;  // three entries
    Dropdown* controlDropdown = nullptr;  // two entries: 0 buttons, 1 tilt
    bool isGraphic = false;
    bool isControl = false;

    void onEnable() override;

    void HandleGraphicSettings(int val);
    void HangleGameController(int val);

    // Put a preset on the renderer without storing it.
    void Low();
    void High();
    void Ultra();
};

}  // namespace bh
