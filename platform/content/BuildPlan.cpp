/*
 * Flattens trees of object definitions into one list of steps, with a parent's Create step before
 * those of its children. Expansion recurses through templates and children, growing the step list,
 * the object-to-step index and the child lists together. Overrides are looked up by path in those
 * child lists, so they are handled once the instance's own tree stands. Scales are checked last,
 * when the layers of the new objects are complete.
 */
#include "platform/content/BuildPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"
#include "platform/content/TemplateAsset.h"

namespace bh {

// The steps keep pointers to `def`, to what lies below it and to `file`, so these must outlive the
// plan.
void BuildPlan::add(const ObjectDef& def, const std::string& file, bool sceneFile) {
    // Objects from earlier calls have passed the scale check already; only those from this index
    // on are new.
    const int first = objectCount();
    expand(def, -1, PlanScope{&file, sceneFile ? PlanScope::kSceneRoot : PlanScope::kSelf}, 1);
    checkScales(first);
}

// Returns the index of the object `def` describes. A template instance makes no object of its own:
// it shares the one made for the template's root. An instance "A" of a template with root "B"
// gives one object named "A" with two layers, B's first.
int BuildPlan::expand(const ObjectDef& def, int parent, PlanScope scope, int depth) {
    if (depth > kMaxObjectDepth)
        throw ContentError(*scope.file, def.where,
                           "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                               " inside each other (the objects of templates counted)");
    int self = -1;
    if (def.templ) {
        // The template's own tree first, in the template file's scope; this object lies over its root.
        const TemplateAsset& t = *def.templ;
        // The depth stays the same because the instance and the template's root are one object.
        self = expand(t.root(), parent, PlanScope{&t.file(), PlanScope::kSelf}, depth);
        // Renamed before any path is searched, so overrides further out find the object by its new
        // name.
        if (def.name) steps_[stepOf_[static_cast<std::size_t>(self)]].name = *def.name;
    } else {
        self = static_cast<int>(stepOf_.size());
        PlanStep step;
        step.kind = PlanStep::Kind::Create;
        step.object = self;
        step.parent = parent;
        step.name = def.name.value_or(std::string{});
        // Override steps sit in the same list, so object and step indices drift apart: with
        // objects 0 and 1 and one override in steps 0 to 2, object 2 is made by step 3.
        stepOf_.push_back(steps_.size());
        steps_.push_back(std::move(step));
        children_.emplace_back();
        if (parent >= 0) children_[static_cast<std::size_t>(parent)].push_back(self);
    }
    // The index is known only now; the children below inherit it as their "./" root. A scene's
    // kSceneRoot passes through unchanged.
    if (scope.root == PlanScope::kSelf) scope.root = self;
    // Looked up afresh instead of through a kept reference, because the recursion grows steps_ and
    // may move its elements.
    steps_[stepOf_[static_cast<std::size_t>(self)]].layers.push_back(PlanLayer{&def, scope});
    for (const ObjectDef& child : def.children) expand(child, self, scope, depth + 1);

    if (def.templ) {
        // Runs after the instance's own children are expanded, so a path may name one of them, or
        // an object an earlier override added.
        for (const OverrideDef& o : def.overrides) {
            const int target = findBelow(self, o.path);
            if (target < 0)
                throw ContentError(*scope.file, def.where,
                                   o.where + ": template \"" + def.templ->name() + "\" has no object " + JsonText::quote(o.path));
            if (o.object) {
                // Keys laid over the object as one more layer, children made below it; "./" in
                // both starts at this instance's root.
                const PlanScope here{scope.file, self};
                steps_[stepOf_[static_cast<std::size_t>(target)]].layers.push_back(PlanLayer{o.object.get(), here});
                // Levels from the instance root down to the target: "" gives 0, "Cab/Door" has one
                // slash and gives 2, so children added under Door count as depth + 3.
                const int below = o.path.empty() ? 0 : 1 + static_cast<int>(std::count(o.path.begin(), o.path.end(), '/'));
                for (const ObjectDef& child : o.object->children) expand(child, target, here, depth + below + 1);
            }
            if (!o.type) continue;
            // Tested after the layer above is laid on, so a component this same override adds
            // counts too.
            if (!hasComponent(target, *o.type))
                throw ContentError(*scope.file, def.where,
                                   o.where + ": " + JsonText::quote(o.path) + " in template \"" + def.templ->name() + "\" has no " +
                                       o.type->name());
            PlanStep step;
            step.kind = PlanStep::Kind::Override;
            step.object = target;
            step.override = &o;
            step.scope = PlanScope{scope.file, self};
            // Appended after the Create steps of the instance, so the target already exists when
            // the list is walked.
            steps_.push_back(std::move(step));
        }
    }
    return self;
}

void BuildPlan::checkScales(int firstObject) const {
    for (int object = firstObject; object < objectCount(); ++object) {
        const ComponentTypeInfo* sized = nullptr;
        for (const PlanLayer& layer : steps_[stepOf_[static_cast<std::size_t>(object)]].layers)
            for (const ComponentDef& c : layer.def->components)
                if (!sized && c.type->isSizedByScale()) sized = c.type;
        if (!sized) continue;
        // Its own scale and every one above it multiply into the collider's size.
        for (int o = object; o >= 0; o = steps_[stepOf_[static_cast<std::size_t>(o)]].parent) {
            // The last layer that gives a scale wins, as later layers lie over earlier ones.
            const PlanLayer* scaled = nullptr;
            for (const PlanLayer& layer : steps_[stepOf_[static_cast<std::size_t>(o)]].layers)
                if (layer.def->scale) scaled = &layer;
            if (!scaled) continue;
            const glm::vec3& s = *scaled->def->scale;
            // The size is compared without its sign, so a mirroring -1 passes while 0.0005 is
            // refused. The negated test also refuses NaN.
            for (int axis = 0; axis < 3; ++axis)
                if (!(std::abs(s[axis]) >= kSmallestColliderScale)) {
                    char value[32];
                    std::snprintf(value, sizeof value, "%g", static_cast<double>(s[axis]));
                    throw ContentError(*scaled->scope.file, scaled->def->where,
                                       std::string("transform.scale: ") + "xyz"[axis] + " is " + value +
                                           ", which leaves the " + sized->name() + " of " + pathOf(object) +
                                           " without size (a collider's scale is at least 0.001 each way)");
                }
        }
    }
}

// Walks up to the root and puts each name in front: Door under Cab gives "/Cab/Door".
std::string BuildPlan::pathOf(int object) const {
    std::string path;
    for (int o = object; o >= 0; o = steps_[stepOf_[static_cast<std::size_t>(o)]].parent)
        path = "/" + steps_[stepOf_[static_cast<std::size_t>(o)]].name + path;
    return path;
}

// Follows one name per level and takes the first child that bears it. An empty path is `from`
// itself; -1 means some part matched no child.
int BuildPlan::findBelow(int from, std::string_view path) const {
    int current = from;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        int next = -1;
        for (int c : children_[static_cast<std::size_t>(current)])
            if (steps_[stepOf_[static_cast<std::size_t>(c)]].name == part) {
                next = c;
                break;
            }
        if (next < 0) return -1;
        current = next;
        // After the last part the path becomes empty, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

// Looks through the layers of the object, so components from the template and from the instance
// both count, and a base type finds a component that declares it.
bool BuildPlan::hasComponent(int object, const ComponentTypeInfo& type) const {
    for (const PlanLayer& layer : steps_[stepOf_[static_cast<std::size_t>(object)]].layers)
        for (const ComponentDef& c : layer.def->components)
            if (type.isBaseOf(*c.type)) return true;
    return false;
}

}  // namespace bh
