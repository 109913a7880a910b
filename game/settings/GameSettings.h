#pragma once
// The full settings panel: graphics preset, render resolution, vegetation, the driver's hands,
// the control layout and the steering sensitivity. Every change is stored in the profile at once;
// the graphics and resolution presets also go to the renderer at once, the rest is read by the
// next level. The panel shows the profile only when it first starts.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class Dropdown;
class Slider;

class GameSettings : public Component {
public:
    static void describe(ComponentType<GameSettings>& t);

    Dropdown* graphicDropdown = nullptr;     // written when the panel starts
    Dropdown* ResolutionDropdown = nullptr;  // written at start and read on change
    Dropdown* controlDropdown = nullptr;     // three entries, written when the panel starts
    bool isGraphic = false;                  // the graphics section (graphics, resolution, vegetation, hands)
    bool isControl = false;                  // the control-layout section
    bool isVegetation = true;                // the graphics section also holds vegetation and hands
    Dropdown* controlSettings = nullptr;     // read when the control layout changes
    Dropdown* graphicSettings = nullptr;     // read when the graphics preset changes
    Dropdown* HandsSettings = nullptr;       // two entries
    Slider* sensitivitySlider = nullptr;
    Dropdown* vegetationSettings = nullptr;  // two entries

    void onStart() override;

    void HandleGraphicSettings();
    void HandleResolutionSettings();
    void HandleGameController();
    void HandlePlayerHands();
    void HandleVegetationSettings();
    void HandleSensitivity();
    // Applies the stored resolution preset and shows it in ResolutionDropdown.
    void SetDPI();

    // Put a preset on the renderer without storing it.
    void Low();
    void High();
    void Ultra();
    void LowRes();
    void HighRes();
    void UltraRes();

private:
    void reportMissingReferences();
    void applyGraphic(int stored);
};

}  // namespace bh
