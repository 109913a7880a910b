#pragma once
// The order in which a file's objects are made: one step per object, templates expanded in place,
// and after each template instance a step that lays one of its overrides on. It is worked out on
// the loading thread, so the main thread only walks a list.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ObjectDef.h"

namespace bh {

// Where the references of a piece of content start from: the file it is written in, and the
// object "./" means (an index into the plan's objects), or kSceneRoot in a scene file.
struct PlanScope {
    static constexpr int kSceneRoot = -1;
    static constexpr int kSelf = -2;  // while expanding: the object about to be made
    const std::string* file = nullptr;
    int root = kSceneRoot;
};

struct PlanLayer {
    const ObjectDef* def = nullptr;
    PlanScope scope;
};

struct PlanStep {
    enum class Kind { Create, Override };
    Kind kind = Kind::Create;
    int object = -1;   // Create: the object made; Override: the object whose component it changes
    int parent = -1;   // Create: the parent's index, -1 for a root of the plan
    std::string name;  // Create: the name once every template layer is applied
    // Create: the plain object's own description first, then each template instance laid over it.
    std::vector<PlanLayer> layers;
    // Override: what to apply, and the file and instance root its references start from.
    const OverrideDef* override = nullptr;
    PlanScope scope;
};

class BuildPlan {
public:
    // Objects inside objects, the objects of templates counted: deeper is refused.
    static constexpr int kMaxObjectDepth = 256;
    // A scale axis nearer 0 than this leaves a collider at or below the object without size.
    static constexpr float kSmallestColliderScale = 0.001f;

    // Adds `def` and everything below it. In a scene file "./" starts at the scene; in a template
    // file at this root object. Throws ContentError when an override names no object, when objects
    // nest deeper than kMaxObjectDepth, or when a scale of 0 leaves a collider without size.
    void add(const ObjectDef& def, const std::string& file, bool sceneFile);

    const std::vector<PlanStep>& steps() const { return steps_; }
    int objectCount() const { return static_cast<int>(stepOf_.size()); }

private:
    int expand(const ObjectDef& def, int parent, PlanScope scope, int depth);
    void checkScales(int firstObject) const;
    std::string pathOf(int object) const;
    int findBelow(int from, std::string_view path) const;
    bool hasComponent(int object, const ComponentTypeInfo& type) const;

    std::vector<PlanStep> steps_;
    std::vector<std::size_t> stepOf_;        // object index -> its Create step
    std::vector<std::vector<int>> children_;  // object index -> child indices, in order
};

}  // namespace bh
