#pragma once
// An object as a content file describes it, read and checked against the registry but not yet
// built: what the loading thread hands the main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"

namespace bh {

class TemplateAsset;
struct ObjectDef;

struct FieldValue {
    const FieldInfo* field = nullptr;
    nlohmann::json value;
};

struct ComponentDef {
    const ComponentTypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldValue> fields;
};

// What an instance lays over one object of its template: field values of a component, and the
// object's own keys (active, transform) and children added below it, so a variant of a template
// names only what it changes.
struct OverrideDef {
    std::string where;  // "overrides[2]", for messages
    std::string path;   // below the instance's root, "" for the root itself
    const ComponentTypeInfo* type = nullptr;  // null when no component is changed
    std::optional<bool> enabled;
    std::vector<FieldValue> fields;
    // The object's keys and the children to add, or null when the override only changes a component.
    std::shared_ptr<ObjectDef> object;
};

struct ObjectDef {
    std::string where;  // its path inside its own file, for messages
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;  // Euler degrees
    std::optional<glm::vec3> scale;
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    // Made from a template: its tree is built first, then this object's keys are laid over it.
    const TemplateAsset* templ = nullptr;
    std::vector<OverrideDef> overrides;
};

struct SceneDef {
    std::string file;  // as messages name it
    std::string name;
    std::vector<ObjectDef> objects;
};

}  // namespace bh
