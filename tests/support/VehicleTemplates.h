#pragma once
// The content's truck and trailer templates as the vehicle tests and benchmarks use them: each
// read once per program, with only the simulation's parts kept (the physics and vehicle
// components, and the event bindings between them); the game's and the renderer's parts are left
// out, so the platform's tests need neither. Also the figures a test checks a rig against, read
// from the same files.

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

namespace bh {
class ObjectTemplate;
class TemplateAsset;
}  // namespace bh

namespace bh::test {

struct TruckFigures {
    int index = 0;
    std::string name;        // the template's object name, "Truck0"
    float massKg = 0.0f;
    float powerHp = 0.0f;
    float torqueNm = 0.0f;
    int axles = 0;
    float wheelbase = 0.0f;  // m, the steered axle to the middle of the driven ones
};

struct TrailerFigures {
    int index = 0;
    std::string name;  // "Trailer1"
    float emptyMassKg = 0.0f;
    int axles = 0;
};

class VehicleTemplates {
public:
    // Read from the content root ($BACKHAUL_CONTENT_DIR, else the repository's content/) on first use.
    static VehicleTemplates& shared();
    ~VehicleTemplates();

    int truckCount() const { return static_cast<int>(trucks_.size()); }
    int trailerCount() const { return static_cast<int>(trailers_.size()); }
    // Index clamped to the templates there are.
    const TruckFigures& truck(int index) const;
    const TrailerFigures& trailer(int index) const;
    const ObjectTemplate& truckTemplate(int index) const;
    const ObjectTemplate& trailerTemplate(int index) const;

private:
    VehicleTemplates();
    // templates/<name>.json with only the registered parts; throws when it is missing or broken.
    std::unique_ptr<TemplateAsset> read(const std::string& name, nlohmann::json& doc);
    nlohmann::json flatten(const nlohmann::json& object);

    ComponentRegistry registry_;
    ContentLibrary library_;
    std::vector<std::unique_ptr<TemplateAsset>> truckAssets_, trailerAssets_;
    std::vector<TruckFigures> trucks_;
    std::vector<TrailerFigures> trailers_;
};

inline int truckCount() { return VehicleTemplates::shared().truckCount(); }
inline int trailerCount() { return VehicleTemplates::shared().trailerCount(); }
inline const TruckFigures& truckFigures(int index) { return VehicleTemplates::shared().truck(index); }
inline const TrailerFigures& trailerFigures(int index) { return VehicleTemplates::shared().trailer(index); }

}  // namespace bh::test
