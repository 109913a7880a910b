/*
 * Owns a scene's objects and takes their components through creation, enabling, starting,
 * per-frame hooks and teardown. An attached component waits in unwoken_ while the lifecycle is
 * held, or is woken at once if its object is active; waking queues it in pendingStart_, and
 * startPending lets it join the frame hooks. Separately, attached_ feeds the per-hook lists that
 * runHook walks. Destruction only sets flags that lookups and hooks respect, and sweep later runs
 * the closing hooks, purges the raw pointers and frees the objects.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <functional>

#include "platform/core/Runtime.h"

namespace bh {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Objects destroyed this frame but not yet swept are torn down too; teardown skips the
    // components that already had their hooks.
    for (auto& o : objects_) teardown(*o);
    // Objects are freed only after every teardown above, so closing hooks can still reach other
    // objects; the systems go last because those hooks may use them.
    objects_.clear();
    systems_.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    // Serials only grow and are not reused, so objects_ stays sorted by serial even after a sweep
    // removes some.
    o.serial_ = nextSerial_++;
    if (parent) {
        // A fresh object takes its parent's space, as a child made in an editor does.
        o.transform_.setParent(&parent->transform(), false);
    }
    // Read after parenting, since an inactive parent makes the new object inactive too.
    o.lastActiveInHierarchy_ = o.activeInHierarchy();
    return o;
}

GameObject& Scene::instantiate(const ObjectTemplate& from, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent, std::vector<std::string>* problems) {
    // Holding the lifecycle lets onCreate and onEnable see the whole tree at its final pose.
    // Inside an outer hold, waking waits for that outer release.
    holdLifecycle();
    GameObject& o = from.build(*this, parent, problems);
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    releaseLifecycle();
    return o;
}

// A second call on the same object does nothing. The object stays in memory until the sweep, so
// references held during the frame remain usable.
void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    markDestroyed(object);
    sweepNeeded_ = true;
}

void Scene::markDestroyed(GameObject& o) {
    o.destroyed_ = true;
    for (Transform* c : o.transform().children()) markDestroyed(c->gameObject());
}

void Scene::componentAttached(Component& c) {
    // Recorded even when the component is not woken, because the hook lists hold inactive
    // components too and runHook filters them on each pass.
    attached_.push_back(&c);
    if (held_ > 0) {
        unwoken_.push_back(&c);
        return;
    }
    if (c.owner_->activeInHierarchy() && !c.owner_->destroyed_) wake(c);
}

void Scene::wake(Component& c) {
    if (!c.created_) {
        // Set before the call so that a nested wake from inside onCreate cannot run it twice.
        // Components that onCreate attaches and wakes are queued first, and so start before this
        // one.
        c.created_ = true;
        c.onCreate();
        pendingStart_.push_back(&c);
    }
    // Checked after onCreate, which may have disabled or destroyed the component. A component
    // disabled from the outset still gets onCreate, but no onEnable yet.
    if (c.enabled_ && !c.enableSignalled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
        c.enableSignalled_ = true;
        c.onEnable();
    }
}

void Scene::releaseLifecycle() {
    // Holds nest: with two outstanding, the first release only lowers the count and the second
    // wakes the batch. A release without a hold is ignored.
    if (held_ == 0 || --held_ > 0) return;
    // Hooks may build more objects; those are woken as they attach.
    std::vector<Component*> batch;
    batch.swap(unwoken_);
    // Objects may have been switched on or off during the build, so the recorded state is
    // refreshed before any hook runs.
    for (auto& o : objects_) o->lastActiveInHierarchy_ = o->activeInHierarchy();
    // Tested one by one as the loop goes, since an earlier component's hook may destroy or
    // deactivate a later one's object.
    for (Component* c : batch)
        if (!c->destroyed_ && !c->owner_->destroyed_ && c->owner_->activeInHierarchy()) wake(*c);
}

FrameSystem& Scene::addSystem(std::unique_ptr<FrameSystem> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

// Kinds are told apart by address alone. Listing a component twice under one kind keeps a single
// entry.
void Scene::list(const void* kind, Component& c) {
    auto it = std::find_if(lists_.begin(), lists_.end(), [&](const auto& l) { return l.first == kind; });
    if (it == lists_.end()) it = lists_.insert(lists_.end(), {kind, {}});
    auto& items = it->second;
    if (std::find(items.begin(), items.end(), &c) != items.end()) return;
    items.insert(std::upper_bound(items.begin(), items.end(), &c, inSceneOrder), &c);
}

void Scene::unlist(const void* kind, Component& c) {
    for (auto& [k, items] : lists_)
        if (k == kind) std::erase(items, &c);
}

// The reference is to live storage: a later list or unlist call can change or move it, so copy it
// before a loop that may enable or disable components. An unknown kind gives an empty list.
const std::vector<Component*>& Scene::listed(const void* kind) const {
    static const std::vector<Component*> none;
    for (const auto& [k, items] : lists_)
        if (k == kind) return items;
    return none;
}

void Scene::startPending() {
    // Components woken during these starts begin on the next frame.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        // Skips a component destroyed since it was queued, or one already started through an
        // earlier entry.
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(c);  // starts when it is first enabled
            continue;
        }
        c->started_ = true;
        c->onStart();
    }
}

namespace {

// Whether the component's class overrides a hook, so that a frame calls only those that do.
// GCC can resolve a member pointer against an object to the function it would call; elsewhere
// every component counts as overriding every hook.
bool overrides(Component& c, void (Component::*fn)()) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
    // A sample with the base hooks. Resolved against both objects, a hook that is not overridden
    // gives the same address.
    static Component plain;
    using Plain = void (*)(Component*);
    return reinterpret_cast<Plain>(c.*fn) != reinterpret_cast<Plain>(plain.*fn);
#pragma GCC diagnostic pop
#else
    (void)c;
    (void)fn;
    return true;
#endif
}

// Must keep the order of the Hook enum, because mergeAttached uses one index for both this table
// and hooked_.
constexpr void (Component::*kHookFns[])() = {&Component::onFixedUpdate, &Component::onUpdate, &Component::onLateUpdate};

}  // namespace

// Object serial decides first and slot breaks ties: serial 3, slot 1 comes before serial 4, slot
// 0.
bool Scene::inSceneOrder(const Component* a, const Component* b) {
    const std::uint64_t sa = a->owner_->serial_, sb = b->owner_->serial_;
    return sa != sb ? sa < sb : a->slot_ < b->slot_;
}

void Scene::mergeAttached() {
    if (attached_.empty()) return;
    std::vector<Component*> batch;
    batch.swap(attached_);
    // One component can enter up to three lists. A component added late to object 5 goes between
    // those of objects 5 and 7, not at the end.
    for (int h = 0; h < HookCount; ++h) {
        auto& list = hooked_[h];
        for (Component* c : batch) {
            if (!overrides(*c, kHookFns[h])) continue;
            // Almost always a new object's: the end of the list.
            if (list.empty() || inSceneOrder(list.back(), c)) list.push_back(c);
            else list.insert(std::upper_bound(list.begin(), list.end(), c, inSceneOrder), c);
        }
    }
}

void Scene::runHook(Hook hook, void (Component::*fn)()) {
    // Merging is left to the outermost pass, because inserting into a list that an outer pass is
    // walking would shift its entries.
    if (runningHooks_ == 0) mergeAttached();
    ++runningHooks_;
    // Components attached during the pass wait in attached_, so the list holds still; they have
    // not started yet, so they would not run this pass anyway.
    const auto& list = hooked_[hook];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        const GameObject& o = *c.owner_;
        // Evaluated just before each call, so a component that an earlier hook in this pass
        // disabled or destroyed is skipped.
        if (o.destroyed_ || !o.activeInHierarchy() || !c.started_ || !c.enabled_ || c.destroyed_) continue;
        (c.*fn)();
    }
    --runningHooks_;
}

void Scene::fixedUpdate() { runHook(FixedUpdateHook, &Component::onFixedUpdate); }
void Scene::update() { runHook(UpdateHook, &Component::onUpdate); }
void Scene::lateUpdate() { runHook(LateUpdateHook, &Component::onLateUpdate); }

// Closing hooks mirror the opening ones: onDisable runs only if onEnable was signalled, onDestroy
// only if onCreate ran. Routines stop first so none outlives its owner, and the flags set along
// the way make a repeated teardown harmless.
void Scene::teardown(GameObject& o) {
    for (auto& c : o.components_) {
        if (c->destroyed_) continue;
        runtime_.routines().stopOwnedBy(c.get());
        if (c->enableSignalled_) {
            c->enableSignalled_ = false;
            c->onDisable();
        }
        c->destroyed_ = true;
        if (c->created_) c->onDestroy();
    }
    o.destroyed_ = true;
}

void Scene::sweep() {
    if (!sweepNeeded_) return;
    // Cleared before the hooks run, so a destroy() made by one of them asks for another sweep.
    sweepNeeded_ = false;
    // Indexed because closing hooks may create objects, which can reallocate objects_.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->destroyed_) teardown(*objects_[i]);
    // These lists hold raw pointers and must drop them before the objects are freed. lists_ is not
    // purged here, so a listed component has to unlist itself by the time its closing hooks end.
    std::erase_if(pendingStart_, [](Component* c) { return c->owner_->destroyed_; });
    std::erase_if(unwoken_, [](Component* c) { return c->owner_->destroyed_; });
    std::erase_if(attached_, [](Component* c) { return c->owner_->destroyed_; });
    for (auto& list : hooked_) std::erase_if(list, [](Component* c) { return c->owner_->destroyed_; });
    // Detach every doomed object from a surviving parent, one pass over each such parent's
    // children (a parent losing k of n children costs n, not k·n), then free them.
    std::vector<Transform*> parents;
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        Transform* p = o->transform().parent();
        if (p && !p->gameObject().destroyed_) parents.push_back(p);
    }
    // A parent losing two of five children appears twice; sorting and removing duplicates leaves
    // one pass over its five children. std::less gives a total order even for unrelated pointers.
    std::sort(parents.begin(), parents.end(), std::less<Transform*>());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* p : parents)
        std::erase_if(p->children_, [](const Transform* c) { return c->gameObject().destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

GameObject* Scene::findImpl(std::string_view nameOrPath, bool includeInactive) const {
    auto usable = [&](const GameObject& o) { return !o.destroyed_ && (includeInactive || o.activeInHierarchy()); };
    if (!nameOrPath.starts_with('/')) {
        // The first usable match in creation order wins; an inactive namesake is passed over when
        // inactive objects are excluded.
        for (const auto& o : objects_)
            if (o->name_ == nameOrPath && usable(*o)) return o.get();
        return nullptr;
    }
    // Walk the path one name at a time from the roots.
    std::string_view rest = nameOrPath.substr(1);
    const GameObject* current = nullptr;
    // For "/A/B" the first turn finds root A and leaves "B", the second finds its child B. Each
    // turn takes the first living match without backtracking, so if two roots are named A and only
    // the second has a B, the result is null.
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        const GameObject* next = nullptr;
        if (!current) {
            for (const auto& o : objects_)
                if (!o->transform().parent() && o->name_ == part && !o->destroyed_) {
                    next = o.get();
                    break;
                }
        } else {
            for (Transform* c : current->transform().children())
                if (c->gameObject().name_ == part && !c->gameObject().destroyed_) {
                    next = &c->gameObject();
                    break;
                }
        }
        if (!next) return nullptr;
        current = next;
        // A trailing slash leaves nothing to search, so "/A/" finds the same object as "/A".
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    // Activity is judged only for the final object, though an inactive ancestor makes that one
    // inactive too. The path "/" alone leaves current null.
    return current && usable(*current) ? const_cast<GameObject*>(current) : nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const { return findImpl(nameOrPath, false); }
GameObject* Scene::findIncludingInactive(std::string_view nameOrPath) const { return findImpl(nameOrPath, true); }

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->tag_ == tag && !o->destroyed_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag_ == tag && !o->destroyed_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Unlike the tag lookups, this includes inactive objects.
std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->destroyed_) out.push_back(o.get());
    return out;
}

}  // namespace bh
