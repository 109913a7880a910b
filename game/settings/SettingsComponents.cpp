/*
 * Binds the settings and sound-cue component classes to the names that scene files use for them.
 */
#include "game/settings/SettingsComponents.h"

#include "game/settings/CameraImageEffect.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GraphicSettings.h"
#include "game/settings/ModeSelector.h"
#include "game/settings/SFXManager.h"
#include "game/settings/SliderScript.h"
#include "game/settings/ToggleController.h"
#include "game/settings/UISound.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

// The strings are the lookup names, so renaming a class must leave its string alone or scenes that
// use the old name stop matching. A new settings component needs its own line here.
void registerSettingsComponents(ComponentRegistry& registry) {
    registry.add<SFXManager>("SFXManager");
    registry.add<UISound>("UISound");
    registry.add<GameSettings>("GameSettings");
    registry.add<GraphicSettings>("GraphicSettings");
    registry.add<ToggleController>("ToggleController");
    registry.add<ModeSelector>("ModeSelector");
    registry.add<SliderScript>("SliderScript");
    registry.add<CameraImageEffect>("CameraImageEffect");
}

}  // namespace bh
