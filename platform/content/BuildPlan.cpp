/*
 * Flattens a tree of object definitions into a list of steps. expand calls itself for a template's
 * root and for children, so a parent's Create step comes before its children's, and an instance's
 * overrides come after everything below it. stepOf_ leads from an object's index to its Create
 * step, since Override steps lie in between. The plan keeps pointers to the definitions and file
 * names, which must outlive it.
 */
#include "platform/content/BuildPlan.h"

#include "platform/content/ContentError.h"
#include "platform/content/TemplateAsset.h"

namespace bh {

void BuildPlan::add(const ObjectDef& def, const std::string& file, bool sceneFile) {
    expand(def, -1, PlanScope{&file, sceneFile ? PlanScope::kSceneRoot : PlanScope::kSelf});
}

int BuildPlan::expand(const ObjectDef& def, int parent, PlanScope scope) {
    int self = -1;
    if (def.templ) {
        // The template's own tree first, in the template file's scope; this object lies over its root.
        const TemplateAsset& t = *def.templ;
        self = expand(t.root(), parent, PlanScope{&t.file(), PlanScope::kSelf});
        // With templates nested, the outermost name wins, because the inner instances have set
        // theirs by now.
        if (def.name) steps_[stepOf_[static_cast<std::size_t>(self)]].name = *def.name;
    } else {
        self = static_cast<int>(stepOf_.size());
        PlanStep step;
        step.kind = PlanStep::Kind::Create;
        step.object = self;
        step.parent = parent;
        step.name = def.name.value_or(std::string{});
        // Taken before the push below, so it is the index this step is about to get.
        stepOf_.push_back(steps_.size());
        steps_.push_back(std::move(step));
        children_.emplace_back();
        if (parent >= 0) children_[static_cast<std::size_t>(parent)].push_back(self);
    }
    // Only the root of a template file arrives with kSelf. Its children receive the index fixed
    // here, so the whole file shares one "./".
    if (scope.root == PlanScope::kSelf) scope.root = self;
    steps_[stepOf_[static_cast<std::size_t>(self)]].layers.push_back(PlanLayer{&def, scope});
    for (const ObjectDef& child : def.children) expand(child, self, scope);

    if (def.templ) {
        for (const OverrideDef& o : def.overrides) {
            const int target = findBelow(self, o.path);
            if (target < 0)
                throw ContentError(*scope.file, def.where,
                                   o.where + ": template \"" + def.templ->name() + "\" has no object \"" + o.path + "\"");
            if (!hasComponent(target, *o.type))
                throw ContentError(*scope.file, def.where,
                                   o.where + ": \"" + o.path + "\" in template \"" + def.templ->name() + "\" has no " +
                                       o.type->name());
            PlanStep step;
            step.kind = PlanStep::Kind::Override;
            step.object = target;
            step.override = &o;
            // The file is the one the override is written in, but "./" is this instance, even in a
            // scene file.
            step.scope = PlanScope{scope.file, self};
            steps_.push_back(std::move(step));
        }
    }
    return self;
}

// Matches one name per round: "Cab/Wheel" takes the child Cab, then goes on with "Wheel". An empty
// path is the start itself, and of siblings with the same name the first wins.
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
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

// Searches every layer, so a component added by an instance counts too, and an override that names
// a base type accepts a derived component.
bool BuildPlan::hasComponent(int object, const ComponentTypeInfo& type) const {
    for (const PlanLayer& layer : steps_[stepOf_[static_cast<std::size_t>(object)]].layers)
        for (const ComponentDef& c : layer.def->components)
            if (type.isBaseOf(*c.type)) return true;
    return false;
}

}  // namespace bh
