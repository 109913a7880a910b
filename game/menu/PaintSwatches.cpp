/*
 * Copies the current truck's paint colours onto the swatch images every frame, so a change of
 * truck in the garage shows without any event. A swatch with no material at its index keeps the
 * colour it had.
 */
#include "game/menu/PaintSwatches.h"

#include "game/menu/GarageManager.h"
#include "game/menu/TruckPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"

namespace bh {

void PaintSwatches::describe(ComponentType<PaintSwatches>& t) {
    t.field("garage", &PaintSwatches::garage).required().field("swatches", &PaintSwatches::swatches).required();
}

void PaintSwatches::onUpdate() {
    if (!garage || garage->TruckID < 0) return;
    const auto truck = static_cast<std::size_t>(garage->TruckID);
    const TruckPrefs* prefs = truck < garage->TruckCustomize.size() ? garage->TruckCustomize[truck] : nullptr;
    if (!prefs) return;
    for (std::size_t k = 0; k < swatches.size(); ++k) {
        Image* swatch = swatches[k];
        const Material* paint = k < prefs->bodyColor.size() ? prefs->bodyColor[k].get() : nullptr;
        // Compared first, so setColor runs when the colour differs and not on every frame.
        if (swatch && paint && swatch->color() != paint->color()) swatch->setColor(paint->color());
    }
}

}  // namespace bh
