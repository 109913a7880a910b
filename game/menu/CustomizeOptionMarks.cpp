/*
 * Mirrors the stored profile onto child objects of the option buttons. Each frame onUpdate reads
 * the current truck and the option it wears, and mark switches the children to match. Nothing is
 * kept between frames, so code that changes the profile has no need to announce it.
 */
#include "game/menu/CustomizeOptionMarks.h"

#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

void CustomizeOptionMarks::describe(ComponentType<CustomizeOptionMarks>& t) {
    t.field("part", &CustomizeOptionMarks::part)
        .field("options", &CustomizeOptionMarks::options).required()
        .field("none", &CustomizeOptionMarks::none);
}

void CustomizeOptionMarks::mark(GameObject* option, const char* name, bool on) {
    if (!option) return;
    // Acting only on a difference spares objects that are already right a switch in each frame; an
    // option without the named child is passed over.
    if (Transform* child = option->transform().find(name))
        if (child->gameObject().activeSelf() != on) child->gameObject().setActive(on);
}

void CustomizeOptionMarks::onUpdate() {
    const KeyValueStore& store = runtime().service<KeyValueStore>();
    // Customization always works on the current truck, whatever the truck view previews.
    const int truck = store.getInt(profile::CurrentTruckID);
    // Without an option number the key holds the worn option; with one, as in the loop, it holds
    // that option's bought flag.
    const int chosen = store.getInt(profile::key("Truck", truck, part));
    for (std::size_t k = 0; k < options.size(); ++k) {
        const int option = static_cast<int>(k);
        mark(options[k], "Owned", store.getInt(profile::key("Truck", truck, part, option)) == profile::kDone);
        mark(options[k], "Chosen", chosen == option);
    }
    mark(none, "Chosen", chosen == profile::kNone);
}

}  // namespace bh
