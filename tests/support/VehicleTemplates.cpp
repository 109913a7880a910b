/*
 * Loads numbered truck and trailer templates from JSON and keeps, for each one, a loaded asset and
 * a small record of figures. The constructor fills the component registry first, then calls read()
 * for each file. read() flattens nested templates into one plain tree, hands that tree back
 * through doc, and builds the asset from a pruned copy. The figures come from the tree in doc, the
 * assets from the copy. Assets and figures are pushed in step, so one index selects both.
 */
#include "tests/support/VehicleTemplates.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/content/ContentReader.h"
#include "platform/content/TemplateAsset.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistration.h"

namespace bh::test {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// An empty array does not count, and one element without "call" makes the whole array ordinary
// data, which the pruning leaves untouched.
bool isBindingList(const json& value) {
    if (!value.is_array() || value.empty()) return false;
    return std::all_of(value.begin(), value.end(), [](const json& b) { return b.is_object() && b.contains("call"); });
}

// A binding stays when the component it calls is registered (named, or the only kind that has
// the operation).
bool bindsRegistered(const json& binding, const ComponentRegistry& registry) {
    const std::string call = binding.value("call", "");
    if (binding.contains("component")) {
        const ComponentTypeInfo* type = registry.find(binding.value("component", ""));
        return type && type->findOperation(call);
    }
    for (const std::string& name : registry.names())
        if (registry.find(name)->findOperation(call)) return true;
    return false;
}

// Prunes in place, moving the kept parts into new arrays. Objects themselves stay even when they
// lose every component, so the hierarchy below them is unchanged.
void keepRegistered(json& object, const ComponentRegistry& registry) {
    if (auto components = object.find("components"); components != object.end()) {
        json kept = json::array();
        for (json& c : *components) {
            if (!registry.find(c.value("type", ""))) continue;
            if (auto fields = c.find("fields"); fields != c.end())
                for (auto& [name, value] : fields->items()) {
                    if (!isBindingList(value)) continue;
                    json bindings = json::array();
                    // Moving out of the old list is fine because the list is replaced as a whole
                    // right after the loop. It may end up empty.
                    for (json& b : value)
                        if (bindsRegistered(b, registry)) bindings.push_back(std::move(b));
                    value = std::move(bindings);
                }
            kept.push_back(std::move(c));
        }
        *components = std::move(kept);
    }
    if (auto children = object.find("children"); children != object.end())
        for (json& child : *children) keepRegistered(child, registry);
}

// Returns the first match, as a pointer into object that holds only while its components array is
// not changed.
const json* componentOf(const json& object, const std::string& type) {
    const auto components = object.find("components");
    if (components == object.end()) return nullptr;
    for (const json& c : *components)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

float fieldOr(const json* component, const char* field, float fallback) {
    if (!component || !component->contains("fields")) return fallback;
    return (*component)["fields"].value(field, fallback);
}

// The axles are the root's children with a VehicleAxle: their z along the vehicle, steered first.
struct Axles {
    std::vector<float> steered, other;
    int count() const { return static_cast<int>(steered.size() + other.size()); }
};

// Looks at direct children only; an axle nested deeper is not counted. A position without exactly
// three entries gives z = 0, and a missing "steered" field means not steered.
Axles axlesOf(const json& root) {
    Axles a;
    const auto children = root.find("children");
    if (children == root.end()) return a;
    for (const json& child : *children) {
        const json* axle = componentOf(child, "VehicleAxle");
        if (!axle) continue;
        const json position = child.value("transform", json::object()).value("position", json::array({0, 0, 0}));
        const float z = position.size() == 3 ? position[2].get<float>() : 0.0f;
        const bool steered = axle->contains("fields") && (*axle)["fields"].value("steered", false);
        (steered ? a.steered : a.other).push_back(z);
    }
    return a;
}

json* childNamed(json& object, const std::string& name) {
    if (auto children = object.find("children"); children != object.end())
        for (json& c : *children)
            if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Walks the path one name at a time. For "A/B", the first round takes "A" and sets from to 2, the
// second takes "B" and sets from to 4, which ends the loop. An empty path gives the root itself,
// and an unknown name gives null.
json* objectAt(json& root, const std::string& path) {
    json* at = &root;
    for (std::size_t from = 0; at && from < path.size();) {
        // find() returns npos for the last name; min() turns that into the path's length.
        const std::size_t slash = std::min(path.find('/', from), path.size());
        at = childNamed(*at, path.substr(from, slash - from));
        from = slash + 1;
    }
    return at;
}

}  // namespace

// The tree a template instance stands for, in plain objects: the template's own tree (itself
// flattened) with the instance's keys, components, children and overrides laid over it, so the
// unregistered parts can be dropped before the loader sees any of it.
json VehicleTemplates::flatten(const json& object) {
    json out = object;
    if (auto children = out.find("children"); children != out.end())
        for (json& c : *children) c = flatten(c);
    // An object without a template ends the recursion, so a chain of templates must not lead back
    // to itself.
    if (!object.contains("template")) return out;
    const fs::path relative = fs::path("templates") / (object["template"].get<std::string>() + ".json");
    json tree = flatten(ContentReader::parse(library_.displayName(relative), library_.readText(relative))["object"]);
    for (const char* key : {"name", "tag", "layer", "active"})
        if (out.contains(key)) tree[key] = out[key];
    // update() merges key by key: an instance that gives only a position keeps the template's
    // other transform keys.
    if (out.contains("transform")) tree["transform"].update(out["transform"]);
    // Items are appended after the template's own, not merged by type. Changing a component the
    // template already has goes through the overrides.
    for (const char* key : {"components", "children"})
        if (out.contains(key))
            for (json& item : out[key]) tree[key].push_back(std::move(item));
    // Overrides run last and in order, so a path can also reach children the instance added, and a
    // later override wins. Children inside an override are flattened here because the loop at the
    // top covers only the instance's own.
    for (const json& o : object.value("overrides", json::array())) {
        json* target = objectAt(tree, o.value("path", ""));
        if (!target) throw std::runtime_error(relative.string() + ": no object " + o.value("path", ""));
        if (o.contains("component"))
            for (json& c : (*target)["components"])
                if (c.value("type", "") == o["component"]) {
                    if (o.contains("enabled")) c["enabled"] = o["enabled"];
                    if (o.contains("fields")) c["fields"].update(o["fields"]);
                    break;
                }
        if (o.contains("active")) (*target)["active"] = o["active"];
        if (o.contains("transform")) (*target)["transform"].update(o["transform"]);
        if (o.contains("children"))
            for (const json& c : o["children"]) (*target)["children"].push_back(flatten(c));
    }
    return tree;
}

namespace {

// The empty case returns 0 instead of dividing zero by zero.
float mean(const std::vector<float>& v) {
    float sum = 0.0f;
    for (float x : v) sum += x;
    return v.empty() ? 0.0f : sum / static_cast<float>(v.size());
}

}  // namespace

// Built on the first call. If the constructor throws, the next call tries again.
VehicleTemplates& VehicleTemplates::shared() {
    static VehicleTemplates templates;
    return templates;
}

VehicleTemplates::VehicleTemplates()
    : library_(registry_, fs::path(BACKHAUL_SOURCE_DIR) / "content") {
    // Must come before any read(), since pruning drops every component the registry does not know.
    registerPhysicsComponents(registry_);
    registerVehicleComponents(registry_);
    const RigidBody defaultBody;
    const VehicleController defaultController;
    const auto exists = [&](const std::string& name) { return fs::exists(library_.root() / "templates" / (name + ".json")); };

    // Counting stops at the first missing number: with Truck0, Truck1 and Truck3 present, two are
    // loaded. This keeps the number in the name equal to the vector position.
    for (int i = 0; exists("trucks/Truck" + std::to_string(i)); ++i) {
        json doc;
        truckAssets_.push_back(read("trucks/Truck" + std::to_string(i), doc));
        const json& root = doc["object"];
        const json* controller = componentOf(root, "VehicleController");
        const Axles axles = axlesOf(root);
        TruckFigures f;
        f.index = i;
        f.name = root.value("name", "");
        f.massKg = fieldOr(componentOf(root, "RigidBody"), "mass", defaultBody.mass());
        f.powerHp = fieldOr(controller, "powerHp", defaultController.powerHp);
        f.torqueNm = fieldOr(controller, "torqueNm", defaultController.torqueNm);
        f.axles = axles.count();
        // With a steered axle at z = 3 and others at -1 and -2, this is 3 - (-1.5) = 4.5. A group
        // with no axles counts as z = 0.
        f.wheelbase = mean(axles.steered) - mean(axles.other);
        trucks_.push_back(f);
    }
    for (int i = 0; exists("trailers/Trailer" + std::to_string(i)); ++i) {
        json doc;
        trailerAssets_.push_back(read("trailers/Trailer" + std::to_string(i), doc));
        const json& root = doc["object"];
        TrailerFigures f;
        f.index = i;
        f.name = root.value("name", "");
        f.emptyMassKg = fieldOr(componentOf(root, "RigidBody"), "mass", defaultBody.mass());
        f.axles = axlesOf(root).count();
        trailers_.push_back(f);
    }
    // The accessors rely on this: with an empty list, their clamp would get an upper bound of -1.
    if (trucks_.empty() || trailers_.empty())
        throw std::runtime_error("no truck or trailer templates under " + library_.root().string());
}

// Defined here because the header only forward-declares TemplateAsset, and unique_ptr needs the
// full type to delete it.
VehicleTemplates::~VehicleTemplates() = default;

std::unique_ptr<TemplateAsset> VehicleTemplates::read(const std::string& name, json& doc) {
    const fs::path relative = fs::path("templates") / (name + ".json");
    auto asset = std::make_unique<TemplateAsset>(library_, name, library_.displayName(relative));
    // A ContentError names the file and what is wrong with it.
    doc = ContentReader::parse(asset->file(), library_.readText(relative));
    if (doc.contains("object")) doc["object"] = flatten(doc["object"]);
    // Pruning works on a copy so that doc still holds the whole flattened tree for the caller's
    // figures.
    json simulation = doc;
    if (simulation.contains("object")) keepRegistered(simulation["object"], registry_);
    ObjectDef root;
    ContentReader(library_, asset->file()).readTemplate(simulation, root);
    asset->define(std::move(root));
    return asset;
}

// With three trucks, index -1 gives the first and 7 gives the last.
const TruckFigures& VehicleTemplates::truck(int index) const {
    return trucks_[static_cast<std::size_t>(std::clamp(index, 0, truckCount() - 1))];
}

const TrailerFigures& VehicleTemplates::trailer(int index) const {
    return trailers_[static_cast<std::size_t>(std::clamp(index, 0, trailerCount() - 1))];
}

const ObjectTemplate& VehicleTemplates::truckTemplate(int index) const {
    return *truckAssets_[static_cast<std::size_t>(std::clamp(index, 0, truckCount() - 1))];
}

const ObjectTemplate& VehicleTemplates::trailerTemplate(int index) const {
    return *trailerAssets_[static_cast<std::size_t>(std::clamp(index, 0, trailerCount() - 1))];
}

}  // namespace bh::test
