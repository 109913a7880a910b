/*
 * Builds each part's mesh name from that part's words plus the shared ones, asks truckModel for
 * the mesh and hands it to the renderer when the component is created.
 */
#include "game/world/VehicleLook.h"

#include "game/world/TruckModels.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace bh {

void VehicleLook::describe(ComponentType<VehicleLook>& t) {
    t.field("words", &VehicleLook::words).field("parts", &VehicleLook::parts).field("partNames", &VehicleLook::partNames);
}

std::string VehicleLook::meshName(std::size_t i) const {
    return i < partNames.size() ? partNames[i] + " " + words : std::string();
}

void VehicleLook::onCreate() {
    // Unequal lists are logged but do not stop the work: with 3 parts and 2 names, parts 0 and 1
    // get models and part 2 keeps what it had.
    if (parts.size() != partNames.size())
        runtime().log().write(gameObject().path() + ": VehicleLook: " + std::to_string(parts.size()) + " parts but " +
                              std::to_string(partNames.size()) + " part names");
    for (std::size_t i = 0; i < parts.size() && i < partNames.size(); ++i) {
        // A null entry is skipped without a log line, and its name still counts, so later pairs
        // stay aligned.
        if (!parts[i]) continue;
        if (auto mesh = truckModel(meshName(i))) parts[i]->setMesh(std::move(mesh));
        else runtime().log().write(gameObject().path() + ": VehicleLook: no model \"" + meshName(i) + "\"");
    }
}

}  // namespace bh
