/*
 * Dresses one truck model from the option numbers stored in the profile, or from numbers handed to
 * its setters. Paint and tyres swap the material in slot 0 of a renderer, while rims, grills and
 * hoods are ready-made objects that are switched on and off. The setters change only the model;
 * nothing here writes a choice back to the profile. Gaps in the model's lists are logged with the
 * object's path, and the remaining parts are still handled.
 */
#include "game/menu/TruckPrefs.h"

#include <string>

#include "game/profile/ProfileKeys.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialCodec.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"

namespace bh {

void TruckPrefs::describe(ComponentType<TruckPrefs>& t) {
    t.field("TruckID", &TruckPrefs::TruckID)
        .field("truckBody", &TruckPrefs::truckBody).required()
        .field("truckBodyLower", &TruckPrefs::truckBodyLower)
        .field("truckBodyLight", &TruckPrefs::truckBodyLight)
        .field("bodyLightIndex", &TruckPrefs::bodyLightIndex)
        .field("bodyColor", &TruckPrefs::bodyColor)
        .field("Wheels", &TruckPrefs::Wheels)
        .field("wheelSet", &TruckPrefs::wheelSet).required()
        .field("Rim0", &TruckPrefs::Rim0).required()
        .field("Rim1", &TruckPrefs::Rim1).required()
        .field("Rim2", &TruckPrefs::Rim2).required()
        .field("Rim3", &TruckPrefs::Rim3).required()
        .field("Rim4", &TruckPrefs::Rim4).required()
        .field("Rim5", &TruckPrefs::Rim5).required()
        .field("Rim6", &TruckPrefs::Rim6).required()
        .field("Rim7", &TruckPrefs::Rim7).required()
        .field("Grills", &TruckPrefs::Grills).required()
        .field("Hoods", &TruckPrefs::Hoods)
        .field("isHood", &TruckPrefs::isHood)
        .field("is4axel", &TruckPrefs::is4axel)
        .op("SetTruckPaint", &TruckPrefs::SetTruckPaint)
        .op("SetTruckWheels", &TruckPrefs::SetTruckWheels)
        .op("SetTruckRims", &TruckPrefs::SetTruckRims)
        .op("SetTruckGrill", &TruckPrefs::SetTruckGrill)
        .op("SetTruckHood", &TruckPrefs::SetTruckHood);
}

void TruckPrefs::onCreate() {
    // Without a profile (a bare test track, a content check) the model keeps the look it was built with.
    KeyValueStore* profileStore = runtime().services().find<KeyValueStore>();
    if (!profileStore) return;
    KeyValueStore& store = *profileStore;
    // A key that was never written reads 0, so a new profile gives the truck option 0 throughout.
    const int rim = store.getInt(profile::truckRim(TruckID));
    const int wheel = store.getInt(profile::truckWheel(TruckID));
    const int grill = store.getInt(profile::truckGrill(TruckID));
    const int color = store.getInt(profile::truckColor(TruckID));
    SetTruckPaint(color);
    SetTruckRims(rim);
    SetTruckWheels(wheel);
    SetTruckGrill(grill);
    if (isHood) SetTruckHood(store.getInt(profile::truckHood(TruckID)));
}

void TruckPrefs::complain(const std::string& what) const {
    runtime().log().write(gameObject().path() + ": TruckPrefs: " + what);
}

// Skips a null renderer, which lets SetTruckPaint pass the optional lower and light parts
// unchecked. Only material slot 0 changes.
void TruckPrefs::paint(MeshRenderer* renderer, const std::shared_ptr<Material>& material) {
    if (renderer) renderer->setMaterial(0, material);
}

void TruckPrefs::SetTruckPaint(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= bodyColor.size()) {
        complain("no paint " + std::to_string(id) + " in bodyColor (" + std::to_string(bodyColor.size()) +
                 " materials); the paint is left as it is");
        return;
    }
    // Checked before any part is painted, so the lower and light parts never change colour without
    // the main body.
    if (!truckBody) {
        complain("truckBody is not set");
        return;
    }
    paint(truckBody, bodyColor[static_cast<std::size_t>(id)]);
    paint(truckBodyLower, bodyColor[static_cast<std::size_t>(id)]);
    paint(truckBodyLight, bodyColor[static_cast<std::size_t>(id)]);
}

void TruckPrefs::SetTruckWheels(int id) {
    if (id < 0 || id >= kWheelOptions) return;
    // A truck with four slots uses just the first four entries of the row. Option 0 gives its
    // tyres materials 0, 1, 1, 0; with is4axel set, slots 4 and 5 add 0 and 1.
    const auto& row = kWheelTable[static_cast<std::size_t>(id)];
    for (int slot = 0; slot < wheelSlots(); ++slot) {
        const int m = row[static_cast<std::size_t>(slot)];
        if (static_cast<std::size_t>(slot) >= wheelSet.size() || !wheelSet[static_cast<std::size_t>(slot)]) {
            complain("wheelSet has no tyre " + std::to_string(slot));
            continue;
        }
        // The table's highest entry is 10, so 11 materials cover every option. A shorter list
        // still serves the options it reaches: with 10 materials, only option 7 complains.
        if (static_cast<std::size_t>(m) >= Wheels.size()) {
            complain("Wheels has no tyre material " + std::to_string(m) + " (needs " + std::to_string(kTyreMaterials) +
                     ")");
            continue;
        }
        wheelSet[static_cast<std::size_t>(slot)]->setMaterial(0, Wheels[static_cast<std::size_t>(m)]);
    }
}

std::vector<GameObject*>* TruckPrefs::rimStyle(int id) {
    // Holds pointers to the members, so callers switch the model's own lists and not copies; the
    // order makes the style number the index.
    std::vector<GameObject*>* styles[kRimStyles] = {&Rim0, &Rim1, &Rim2, &Rim3, &Rim4, &Rim5, &Rim6, &Rim7};
    return id >= 0 && id < kRimStyles ? styles[id] : nullptr;
}

std::optional<Color> TruckPrefs::rimColor(int style) const {
    if (style < 0 || style >= kRimStyles) return std::nullopt;
    const std::vector<GameObject*>* styles[kRimStyles] = {&Rim0, &Rim1, &Rim2, &Rim3, &Rim4, &Rim5, &Rim6, &Rim7};
    const std::vector<GameObject*>& rims = *styles[style];
    // The first rim speaks for the whole style; with no rims or a null first entry there is no
    // colour to report.
    if (rims.empty() || !rims.front()) return std::nullopt;
    const MeshRenderer* part = rims.front()->getComponentInChildren<MeshRenderer>();
    if (!part || part->sharedMaterials().empty() || !part->sharedMaterials().front()) return std::nullopt;
    return part->sharedMaterials().front()->color();
}

void TruckPrefs::disableRims() {
    for (int style = 0; style < kRimStyles; ++style) {
        std::vector<GameObject*>& rims = *rimStyle(style);
        for (int i = 0; i < wheelSlots() && static_cast<std::size_t>(i) < rims.size(); ++i)
            if (rims[static_cast<std::size_t>(i)]) rims[static_cast<std::size_t>(i)]->setActive(false);
    }
}

void TruckPrefs::SetTruckRims(int id) {
    // Runs before id is checked, so the previous style is gone whether or not the new one exists.
    disableRims();
    std::vector<GameObject*>* rims = rimStyle(id);
    if (!rims) return;  // no such style: every rim stays hidden
    for (int i = 0; i < wheelSlots(); ++i) {
        if (static_cast<std::size_t>(i) >= rims->size() || !(*rims)[static_cast<std::size_t>(i)]) {
            complain("Rim" + std::to_string(id) + " has no rim " + std::to_string(i));
            continue;
        }
        (*rims)[static_cast<std::size_t>(i)]->setActive(true);
    }
}

// Hides the options before showing the chosen one, so the old part does not stay beside the new.
// With three parts, id 2 shows the last, while id 3 logs a complaint and leaves all three hidden.
void TruckPrefs::showOne(std::vector<GameObject*>& parts, const char* field, int id) {
    for (std::size_t i = 0; i < parts.size() && i < kPartOptions; ++i)
        if (parts[i]) parts[i]->setActive(false);
    // A negative id asks for no part, and an empty list is a model without such parts; neither is
    // logged.
    if (id < 0 || parts.empty()) return;
    if (static_cast<std::size_t>(id) >= parts.size() || !parts[static_cast<std::size_t>(id)]) {
        complain(std::string(field) + " has no option " + std::to_string(id));
        return;
    }
    parts[static_cast<std::size_t>(id)]->setActive(true);
}

void TruckPrefs::SetTruckGrill(int id) { showOne(Grills, "Grills", id); }

void TruckPrefs::SetTruckHood(int id) { showOne(Hoods, "Hoods", id); }

}  // namespace bh
