#pragma once
// Makes the objects of a BuildPlan in a scene, a bounded slice at a time, then resolves the
// references the fields asked for. Main thread only; the scene's lifecycle must be held.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/BuildPlan.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

class ContentLibrary;
class Scene;

// How much one step() of a load may do.
struct BuildBudget {
    double milliseconds = 2.0;  // wall time per step; 0 for no cap
    int objects = 0;            // objects made per step; 0 for no cap
    // A step waits for the worker's reading instead of trying again next frame. With a cap on
    // objects and none on time, a load then takes the same frames on every run (fixed-step runs).
    bool waitForReading = false;
};

class ObjectBuilder final : public LoadContext {
public:
    // The plan's roots go under `parent` (null: the scene root). With `lenient` a failure is
    // written to the runtime's log and the build goes on (run time, where nothing can fail).
    ObjectBuilder(Scene& scene, ContentLibrary& library, const BuildPlan& plan, GameObject* parent, bool lenient);

    // Works until the budget is spent; true once everything is built and resolved, or failed.
    bool run(const BuildBudget& budget);
    void runToEnd();
    bool finished() const { return finished_; }
    const std::string& error() const { return error_; }
    // What a lenient build logged and went on without, in order.
    const std::vector<std::string>& problems() const { return problems_; }
    // 0..1 across making the objects and resolving the references.
    float fraction() const;
    int objectsBuilt() const { return static_cast<int>(objects_.size()); }
    // The first object made (the root of a template), or null.
    GameObject* root() const { return objects_.empty() ? nullptr : objects_.front(); }

    void resolveLater(std::string path, std::function<std::string(GameObject*)> assign) override;
    const ObjectTemplate* findTemplate(std::string_view name, std::string& error) override;
    const ComponentRegistry& registry() const override;

private:
    struct Pending {
        std::string path;
        PlanScope scope;
        GameObject* holder = nullptr;
        const Component* component = nullptr;
        const FieldInfo* field = nullptr;
        std::string label;  // "Image.target"
        std::function<std::string(GameObject*)> assign;
        bool dropped = false;  // an override gave the field another value
    };

    // A component this build made, for the check of its required references.
    struct Made {
        Component* component = nullptr;
        GameObject* holder = nullptr;
        const ComponentTypeInfo* type = nullptr;
        PlanScope scope;
    };

    // Returns true when the step made an object.
    bool doStep(const PlanStep& step);
    void create(const PlanStep& step);
    void addComponents(GameObject& o, const ObjectDef& def, PlanScope scope);
    void applyFields(Component& c, GameObject& holder, const ComponentTypeInfo& type,
                     const std::vector<FieldValue>& fields, PlanScope scope, bool replacing);
    void applyOverride(const PlanStep& step);
    void resolve(const Pending& p);
    void checkRequired(const Made& m) const;
    GameObject* fileRoot(PlanScope scope) const;
    GameObject* findAbsolute(std::string_view path);
    void report(const std::string& message);

    Scene& scene_;
    ContentLibrary& library_;
    const BuildPlan& plan_;
    GameObject* parent_;
    bool lenient_;
    std::vector<GameObject*> objects_;
    std::vector<Pending> pending_;
    // The pending references of each component by their index, so an override drops its field's
    // own without a walk over every reference of the scene.
    std::unordered_map<const Component*, std::vector<std::size_t>> pendingOf_;
    std::vector<Made> made_;
    std::size_t nextChecked_ = 0;
    std::size_t nextStep_ = 0;
    std::size_t nextPending_ = 0;
    bool finished_ = false;
    std::string error_;
    std::vector<std::string> problems_;
    // The scene's roots by name (the first of each name), made when references start resolving:
    // nothing is created from then on, and it saves a walk over every object per reference.
    std::map<std::string, GameObject*, std::less<>> roots_;
    bool rootsIndexed_ = false;
    // The field being read, for the references it asks for.
    Pending current_;
    std::string pathError_;
};

}  // namespace bh
