#pragma once
// The compact settings panel: the graphics list and the control list with the full panel's three
// entries (0 wheel, 1 buttons, 2 tilt: the entry is the stored layout), so the two panels always
// show the same layout. It shows the profile every time it is shown and, unlike the full panel,
// leaves the resolution factor alone. What it stores it also shows on the full panel's lists,
// which read the profile only once.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Dropdown;

class GraphicSettings : public Component {
public:
    static void describe(ComponentType<GraphicSettings>& t);

    Dropdown* graphicDropdown = nullptr;  // three entries
    Dropdown* controlDropdown = nullptr;  // three entries: 0 wheel, 1 buttons, 2 tilt
    Dropdown* fullGraphicDropdown = nullptr;  // the full panel's lists; empty: none
    Dropdown* fullControlDropdown = nullptr;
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
