#pragma once
// An object as a content file describes it, read and checked against the registry but not yet
// built: what the loading thread hands the main thread.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"

namespace bh {

class TemplateAsset;

struct FieldSpec {
    const FieldInfo* field = nullptr;
    nlohmann::json value;
};

struct ComponentSpec {
    const ComponentTypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSpec> fields;
};

// Field values laid over a component inside a template instance.
struct OverrideSpec {
    std::string where;  // "overrides[2]", for messages
    std::string path;   // below the instance's root, "" for the root itself
    const ComponentTypeInfo* type = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldSpec> fields;
};

struct ObjectSpec {
    std::string where;  // its path inside its own file, for messages
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;  // Euler degrees
    std::optional<glm::vec3> scale;
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
    // Made from a template: its tree is built first, then this object's keys are laid over it.
    const TemplateAsset* templ = nullptr;
    std::vector<OverrideSpec> overrides;
};

struct SceneSpec {
    std::string file;  // as messages name it
    std::string name;
    std::vector<ObjectSpec> objects;
};

}  // namespace bh
