/*
 * Asks the garage's current truck for its rim colours each frame and tints the swatches with what
 * TruckPrefs::rimColor finds on the model.
 */
#include "game/menu/RimSwatches.h"

#include "game/menu/GarageManager.h"
#include "game/menu/TruckPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace bh {

void RimSwatches::describe(ComponentType<RimSwatches>& t) {
    t.field("garage", &RimSwatches::garage).required().field("swatches", &RimSwatches::swatches).required();
}

void RimSwatches::onUpdate() {
    if (!garage || garage->TruckID < 0) return;
    const auto truck = static_cast<std::size_t>(garage->TruckID);
    const TruckPrefs* prefs = truck < garage->TruckCustomize.size() ? garage->TruckCustomize[truck] : nullptr;
    if (!prefs) return;
    for (std::size_t k = 0; k < swatches.size(); ++k) {
        Image* swatch = swatches[k];
        // Empty for a style of 8 or above or one without a usable rim; the swatch then keeps its
        // last colour.
        const auto rim = prefs->rimColor(static_cast<int>(k));
        if (swatch && rim && swatch->color() != *rim) swatch->setColor(*rim);
    }
}

}  // namespace bh
