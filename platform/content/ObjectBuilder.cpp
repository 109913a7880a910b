/*
 * Turns a build plan into scene objects in three phases: the plan's steps make objects and lay
 * overrides over them, then the queued references are resolved, then required fields are checked.
 * The order matters, because a path may name an object that a later step makes, and a required
 * reference can stay unset until its assign has run. Cursors kept between calls let the work stop
 * after any piece and go on from there. A field being applied may call back into resolveLater(),
 * which queues a copy of current_.
 */
#include "platform/content/ObjectBuilder.h"

#include <algorithm>
#include <chrono>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/content/ReferencePath.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace bh {

ObjectBuilder::ObjectBuilder(Scene& scene, ContentLibrary& library, const BuildPlan& plan, GameObject* parent,
                             bool lenient)
    : scene_(scene), library_(library), plan_(plan), parent_(parent), lenient_(lenient) {
    objects_.reserve(static_cast<std::size_t>(plan.objectCount()));
}

// Does one piece of work per turn and looks at the budget only afterwards, so each call makes
// progress and a slow step can overrun the time. With objects = 5 it stops after the fifth Create
// step that succeeded; overrides and references count against time alone. True does not mean
// success: a strict build also ends at its first failure, with error_ set.
bool ObjectBuilder::run(const BuildBudget& budget) {
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                             std::chrono::duration<double, std::milli>(budget.milliseconds));
    int made = 0;
    const auto& steps = plan_.steps();
    while (!finished_) {
        try {
            if (nextStep_ < steps.size()) {
                // Read before the step runs: a lenient failure must not repeat the same step.
                const PlanStep& step = steps[nextStep_++];
                if (doStep(step)) ++made;
            } else if (nextPending_ < pending_.size()) {
                const Pending& p = pending_[nextPending_++];
                if (!p.dropped) resolve(p);
            } else if (nextChecked_ < made_.size()) {
                checkRequired(made_[nextChecked_++]);
            } else {
                // Reached only on a turn that finds no work left, so a budget spent on the very
                // last check returns false and the next call returns true.
                finished_ = true;
                break;
            }
        } catch (const std::exception& e) {
            // The JSON library's exceptions and a failed allocation end the build as a mistake does.
            const std::string message = dynamic_cast<const ContentError*>(&e) ? std::string(e.what()) : JsonText::plain(e);
            if (!lenient_) {
                error_ = message;
                finished_ = true;
                break;
            }
            problems_.push_back(message);
            report(message);
        }
        if (budget.objects > 0 && made >= budget.objects) break;
        if (budget.milliseconds > 0.0 && Steady::now() >= deadline) break;
    }
    return finished_;
}

void ObjectBuilder::runToEnd() {
    while (!run(BuildBudget{1e9, 0})) {
    }
}

// With 50 of 100 steps done this gives 0.45; with all steps done and 5 of 10 references resolved,
// 0.95. The required-field checks add nothing, so the value waits below 1 until finished_ is set.
float ObjectBuilder::fraction() const {
    const auto& steps = plan_.steps();
    if (finished_) return 1.0f;
    const float build = steps.empty() ? 1.0f : static_cast<float>(nextStep_) / static_cast<float>(steps.size());
    float refs = 0.0f;
    if (nextStep_ >= steps.size() && !pending_.empty())
        refs = static_cast<float>(nextPending_) / static_cast<float>(pending_.size());
    return 0.9f * build + 0.1f * refs;
}

bool ObjectBuilder::doStep(const PlanStep& step) {
    if (step.kind == PlanStep::Kind::Create) {
        create(step);
        return true;
    }
    applyOverride(step);
    return false;
}

void ObjectBuilder::create(const PlanStep& step) {
    // A negative parent marks a root of the plan. Otherwise it is an index into objects_, so the
    // parent's step must have run earlier.
    GameObject* parent = step.parent >= 0 ? objects_[static_cast<std::size_t>(step.parent)] : parent_;
    GameObject& o = scene_.createObject(step.name, parent);
    // Steps name objects by their index here. Pushing before any component is read keeps later
    // indices right when a lenient build goes on after a bad field.
    objects_.push_back(&o);
    Transform& t = o.transform();
    // Later layers win key by key: if the first sets scale and the second only position, both
    // values stay.
    for (const PlanLayer& layer : step.layers) {
        const ObjectDef& s = *layer.def;
        if (s.tag) o.setTag(*s.tag);
        if (s.layer) o.setLayer(*s.layer);
        if (s.active) o.setActive(*s.active);
        if (s.position) t.setLocalPosition(*s.position);
        if (s.rotation) t.setLocalEulerAngles(*s.rotation);
        if (s.scale) t.setLocalScale(*s.scale);
    }
    // Components come after the keys of all layers, so a field being applied sees the object's
    // final transform.
    for (const PlanLayer& layer : step.layers) addComponents(o, *layer.def, layer.scope);
}

void ObjectBuilder::addComponents(GameObject& o, const ObjectDef& def, PlanScope scope) {
    for (const ComponentDef& cs : def.components) {
        std::unique_ptr<Component> c = cs.type->make();
        c->setEnabled(cs.enabled);
        Component& ref = *c;
        o.addComponent(std::move(c));
        applyFields(ref, o, *cs.type, cs.fields, scope, false);
        // Recorded only once its fields were applied, so a component that failed here is not
        // reported again for an unset reference.
        made_.push_back(Made{&ref, &o, cs.type, scope});
    }
}

void ObjectBuilder::applyFields(Component& c, GameObject& holder, const ComponentTypeInfo& type,
                                const std::vector<FieldValue>& fields, PlanScope scope, bool replacing) {
    for (const FieldValue& f : fields) {
        // This runs before apply(), or the new value's own reference would be dropped too. Entries
        // are flagged, not erased, because pendingOf_ holds indices: the template's reference at
        // index 3 is flagged and the override's is queued at the end.
        if (replacing) {
            // The template's own value for this field gives way, references and all.
            if (auto it = pendingOf_.find(&c); it != pendingOf_.end())
                for (std::size_t i : it->second)
                    if (pending_[i].field == f.field) pending_[i].dropped = true;
        }
        current_.scope = scope;
        current_.holder = &holder;
        current_.component = &c;
        current_.field = f.field;
        current_.label = type.name() + "." + f.field->name;
        pathError_.clear();
        std::string e = f.field->apply(c, f.value, *this);
        // resolveLater() returns nothing, so a malformed path comes back through pathError_. The
        // field's own complaint goes first.
        if (e.empty()) e = pathError_;
        if (!e.empty()) throw ContentError(*scope.file, holder.path(), current_.label + ": " + e);
    }
}

void ObjectBuilder::applyOverride(const PlanStep& step) {
    const OverrideDef& o = *step.override;
    GameObject& target = *objects_[static_cast<std::size_t>(step.object)];
    Component* c = nullptr;
    // The first matching component takes the override.
    for (const auto& candidate : target.components())
        if (o.type->matches(*candidate)) {
            c = candidate.get();
            break;
        }
    if (!c) throw ContentError(*step.scope.file, target.path(), o.where + ": the object has no " + o.type->name());
    if (o.enabled) c->setEnabled(*o.enabled);
    applyFields(*c, target, *o.type, o.fields, step.scope, true);
}

void ObjectBuilder::resolve(const Pending& p) {
    GameObject* found = ReferencePath::isRelative(p.path) ? ReferencePath::resolve(scene_, fileRoot(p.scope), p.path)
                                                          : findAbsolute(p.path);
    // Called even when nothing was found: assign gets the null and decides whether that is an
    // error.
    const std::string e = p.assign(found);
    if (e.empty()) return;
    // Bindings name their target themselves, next to their index.
    const std::string quoted = JsonText::quote(p.path);
    const std::string what = e.find(quoted) != std::string::npos ? e : quoted + ": " + e;
    throw ContentError(*p.scope.file, p.holder->path(), p.label + ": " + what);
}

void ObjectBuilder::checkRequired(const Made& m) const {
    for (const FieldInfo& f : m.type->fields())
        if (f.required && f.unset(*m.component))
            throw ContentError(*m.scope.file, m.holder->path(),
                               m.type->name() + "." + f.name + ": required " + f.typeName + ", but not set");
}

GameObject* ObjectBuilder::findAbsolute(std::string_view path) {
    if (!rootsIndexed_) {
        // try_emplace keeps the first root of each name.
        for (GameObject* r : scene_.roots()) roots_.try_emplace(r->name(), r);
        rootsIndexed_ = true;
    }
    // "/A/B/C" looks up root "A" and then "B/C" below it; "/A" has no second slash and gives the
    // root itself.
    const std::string_view rest = path.substr(1);
    const std::size_t slash = rest.find('/');
    const auto it = roots_.find(rest.substr(0, slash));
    if (it == roots_.end()) return nullptr;
    return ReferencePath::findBelow(*it->second, slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1));
}

GameObject* ObjectBuilder::fileRoot(PlanScope scope) const {
    // Null stands for a scene file, where "./A" is looked up as "/A".
    return scope.root >= 0 ? objects_[static_cast<std::size_t>(scope.root)] : nullptr;
}

void ObjectBuilder::report(const std::string& message) { scene_.runtime().log().write(message); }

void ObjectBuilder::resolveLater(std::string path, std::function<std::string(GameObject*)> assign) {
    // A malformed path is never queued. Only the first complaint of a field is kept, for
    // applyFields() to throw.
    if (std::string e = ReferencePath::check(path); !e.empty()) {
        if (pathError_.empty()) pathError_ = e;
        return;
    }
    Pending p = current_;
    p.path = std::move(path);
    p.assign = std::move(assign);
    // The size before the push is the index the new entry gets.
    pendingOf_[p.component].push_back(pending_.size());
    pending_.push_back(std::move(p));
}

const ObjectTemplate* ObjectBuilder::findTemplate(std::string_view name, std::string& error) {
    return library_.findTemplate(name, error);
}

const ComponentRegistry& ObjectBuilder::registry() const { return library_.registry(); }

}  // namespace bh
