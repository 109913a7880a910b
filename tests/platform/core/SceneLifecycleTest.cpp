/*
 * Drives a scene frame by frame on a hand-advanced clock and compares the hook lines its
 * components wrote to a journal with the exact lists expected. Each test builds objects, changes
 * them through activation, enabling, reparenting or destruction, and then reads the journal, which
 * also shows which hooks come at once and which wait for a frame. The journal must be declared
 * before the scene's owner, since components still write to it while the scene is torn down. The
 * later tests check that the active state read from an object agrees with those hooks and with
 * what the scene's lookups find.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "Probe.h"

namespace bh {
namespace {

using test::Journal;
using test::Probe;

// Member order matters: the clock is built before the runtime that takes it and destroyed after
// it, and `scene` is bound through a runtime that already exists.
struct Harness {
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("test");
    // Moves time first, so the frame that follows sees `dt` as elapsed. With the default step the
    // tests see one "fixed" line per frame.
    void frame(float dt = 0.02f) {
        clock.advance(dt);
        runtime.frame();
    }
};

// Keeps one component's lines and strips the id and its dot: for id "late", "late.start" becomes
// "start". Matching the dot as well keeps id "a" from picking up lines of an id such as "ab".
std::vector<std::string> only(const Journal& j, const std::string& id) {
    std::vector<std::string> out;
    for (const auto& l : j.lines)
        if (l.starts_with(id + ".")) out.push_back(l.substr(id.size() + 1));
    return out;
}

TEST(SceneLifecycle, HooksRunInTheDocumentedOrder) {
    Journal j;  // outlives the scene, which still reports its teardown
    Harness h;
    GameObject& o = h.scene.createObject("o");
    o.addComponent<Probe>(j, "a");
    EXPECT_EQ(only(j, "a"), (std::vector<std::string>{"create", "enable"}));
    h.frame(0.02f);
    EXPECT_EQ(only(j, "a"), (std::vector<std::string>{"create", "enable", "start", "fixed", "update", "late"}));
    // The frame spent inactive adds nothing after "disable", and coming back gives "enable"
    // without a second "create" or "start". The object destroyed next gets no "fixed" or "update"
    // in its last frame, only "disable" and "destroy".
    o.setActive(false);
    h.frame();
    o.setActive(true);
    h.scene.destroy(o);
    EXPECT_FALSE(j.has("a.destroy"));  // deferred to the end of the frame
    h.frame();
    EXPECT_EQ(only(j, "a"), (std::vector<std::string>{"create", "enable", "start", "fixed", "update", "late",
                                                       "disable", "enable", "disable", "destroy"}));
    EXPECT_EQ(h.scene.objectCount(), 0u);
}

TEST(SceneLifecycle, HeldLifecycleWakesEverythingAfterTheTreeIsBuilt) {
    Journal j;  // outlives the scene, which still reports its teardown
    Harness h;
    h.scene.holdLifecycle();
    GameObject& a = h.scene.createObject("a");
    a.addComponent<Probe>(j, "a");
    GameObject& b = h.scene.createObject("b", &a);
    b.addComponent<Probe>(j, "b");
    GameObject& hidden = h.scene.createObject("hidden");
    hidden.setActive(false);
    hidden.addComponent<Probe>(j, "h");
    EXPECT_TRUE(j.lines.empty());
    h.scene.releaseLifecycle();
    // Each object is created and enabled before the next one is touched, parent ahead of child,
    // rather than all creates followed by all enables. Nothing comes from `hidden`, which is
    // inactive at release.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    // An inactive object wakes and starts when it is first activated.
    h.frame();
    EXPECT_FALSE(j.has("h.create"));
    hidden.setActive(true);
    EXPECT_TRUE(j.has("h.create"));
    h.frame();
    EXPECT_TRUE(j.has("h.start"));
}

class Spawner : public Component {
public:
    Spawner(Journal& j) : journal(j) {}
    void onUpdate() override {
        if (spawned) return;
        // Without this flag the second frame would make another object with the same id, and its
        // lines would mix into the list the test compares.
        spawned = true;
        scene().createObject("late").addComponent<Probe>(journal, "late");
    }
    Journal& journal;
    bool spawned = false;
};

TEST(SceneLifecycle, ObjectsMadeDuringAFrameStartOnTheNext) {
    Journal j;  // outlives the scene, which still reports its teardown
    Harness h;
    h.scene.createObject("s").addComponent<Spawner>(j);
    h.frame();
    EXPECT_TRUE(j.has("late.create"));
    EXPECT_FALSE(j.has("late.start"));
    EXPECT_FALSE(j.has("late.update"));
    h.frame();
    EXPECT_EQ(only(j, "late"), (std::vector<std::string>{"create", "enable", "start", "fixed", "update", "late"}));
}

// Overrides one hook, and its subclass none: both must still get that hook, and nothing else.
class UpdatesOnly : public Component {
public:
    UpdatesOnly(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void onUpdate() override { journal_.add(id_ + ".update"); }

private:
    Journal& journal_;
    std::string id_;
};
class InheritsUpdate : public UpdatesOnly {
public:
    using UpdatesOnly::UpdatesOnly;
};

TEST(SceneLifecycle, FrameHooksRunInSceneOrderWhicheverOrderTheComponentsCameIn) {
    Journal j;  // outlives the scene, which still reports its teardown
    Harness h;
    GameObject& first = h.scene.createObject("first");
    GameObject& second = h.scene.createObject("second");
    second.addComponent<Probe>(j, "b");
    second.addComponent<InheritsUpdate>(j, "c");
    first.addComponent<UpdatesOnly>(j, "a");  // added last, to the older object: runs first
    first.addComponent<Probe>(j, "d");
    h.frame();
    std::vector<std::string> updates;
    for (const auto& l : j.lines)
        if (l.ends_with(".update") || l.ends_with(".late")) updates.push_back(l);
    // All updates come before any late update. Within each pass the older object goes first, then
    // components in the order they were added to it. "a" and "c" have no late line because their
    // class writes only on update.
    EXPECT_EQ(updates, (std::vector<std::string>{"a.update", "d.update", "b.update", "c.update", "d.late", "b.late"}));
}

TEST(SceneLifecycle, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    Journal j;  // outlives the scene, which still reports its teardown
    Harness h;
    auto& p = h.scene.createObject("o").addComponent<Probe>(j, "p");
    // Disabled before any frame has run, so "enable" and "disable" are recorded but "start" is
    // still owed; it comes once, in the first frame after enabling.
    p.setEnabled(false);
    h.frame();
    EXPECT_EQ(only(j, "p"), (std::vector<std::string>{"create", "enable", "disable"}));
    p.setEnabled(true);
    h.frame();
    EXPECT_EQ(only(j, "p").back(), "late");
    EXPECT_EQ(j.count("p.start"), 1);
}

TEST(SceneLifecycle, DestroyingAParentTakesItsChildrenAndSceneUnloadDestroysAll) {
    // Declared outside the block so that the lines written while the harness is destroyed can
    // still be read after it.
    Journal j;
    {
        Harness h;
        GameObject& a = h.scene.createObject("a");
        h.scene.createObject("b", &a).addComponent<Probe>(j, "b");
        h.scene.createObject("keep").addComponent<Probe>(j, "keep");
        h.scene.destroy(a);
        // Lookups stop finding a destroyed object's child at once, although its "destroy" hook
        // waits for the end of the frame.
        EXPECT_EQ(h.scene.find("b"), nullptr);
        h.frame();
        EXPECT_TRUE(j.has("b.destroy"));
        EXPECT_EQ(h.scene.objectCount(), 1u);
        EXPECT_FALSE(j.has("keep.destroy"));
    }
    EXPECT_EQ(j.count("keep.destroy"), 1);
}

TEST(SceneLifecycle, AnObjectDestroyedJustBeforeItsSceneUnloadsStillGetsItsHooksOnce) {
    Journal j;
    {
        Harness h;
        GameObject& o = h.scene.createObject("o");
        o.addComponent<Probe>(j, "o");
        h.frame();
        h.scene.destroy(o);  // the scene goes before the end-of-frame sweep
    }
    // Exactly one of each: an object already marked for destruction must be neither skipped nor
    // handled twice by the unload.
    EXPECT_EQ(j.count("o.disable"), 1);
    EXPECT_EQ(j.count("o.destroy"), 1);
}

// activeInHierarchy is kept, not walked: these show it follows every change of the tree, and
// that the hooks still come when and in the order they did.
struct Chain {
    // Declaration order is construction order here: the journal outlives the harness, and each
    // parent exists before the child that names it.
    Journal j;  // outlives the scene, which still reports its teardown
    Harness h;
    GameObject& root = h.scene.createObject("root");
    GameObject& mid = h.scene.createObject("mid", &root);
    GameObject& leaf = h.scene.createObject("leaf", &mid);
    GameObject& other = h.scene.createObject("other");
    // Gives each object a probe whose id is the object's name, runs a frame so that all have
    // started, then empties the journal, so tests see only what their own changes cause.
    Chain() {
        for (GameObject* o : {&root, &mid, &leaf, &other}) o->addComponent<Probe>(j, o->name());
        h.frame();
        j.lines.clear();
    }
    std::vector<bool> active() const {
        return {root.activeInHierarchy(), mid.activeInHierarchy(), leaf.activeInHierarchy(), other.activeInHierarchy()};
    }
    // Leaves out the create, start and per-frame lines, so tests may run frames without changing
    // the lists they compare.
    std::vector<std::string> hooks() const {
        std::vector<std::string> out;
        for (const auto& l : j.lines)
            if (l.ends_with(".enable") || l.ends_with(".disable") || l.ends_with(".destroy")) out.push_back(l);
        return out;
    }
};

TEST(ActiveInHierarchy, FollowsSetActiveOnAnAncestor) {
    Chain c;
    c.root.setActive(false);
    EXPECT_EQ(c.active(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(c.hooks(), (std::vector<std::string>{"root.disable", "mid.disable", "leaf.disable"}));
    c.h.frame();
    EXPECT_FALSE(c.j.has("leaf.update"));
    // A child switched off under an inactive parent stays off when the parent comes back.
    c.mid.setActive(false);
    // Emptied so that the lists below hold only what reactivation causes; they then accumulate,
    // which is why the second repeats "root.enable".
    c.j.lines.clear();
    c.root.setActive(true);
    EXPECT_EQ(c.active(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(c.hooks(), (std::vector<std::string>{"root.enable"}));
    c.mid.setActive(true);
    EXPECT_EQ(c.active(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(c.hooks(), (std::vector<std::string>{"root.enable", "mid.enable", "leaf.enable"}));
    c.h.frame();
    EXPECT_TRUE(c.j.has("leaf.update"));
    EXPECT_TRUE(c.leaf.getComponent<Probe>()->isActiveAndEnabled());
}

TEST(ActiveInHierarchy, FollowsReparentingUnderAnInactiveParent) {
    Chain c;
    c.other.setActive(false);
    c.j.lines.clear();
    // The hooks come from the reparenting itself, parent first, with no frame in between.
    c.mid.transform().setParent(&c.other.transform());
    EXPECT_EQ(c.active(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(c.hooks(), (std::vector<std::string>{"mid.disable", "leaf.disable"}));
    EXPECT_EQ(c.h.scene.find("leaf"), nullptr);
    EXPECT_EQ(c.h.scene.findIncludingInactive("/other/mid/leaf"), &c.leaf);
    // Out again, to the top: active at once.
    c.leaf.transform().setParent(nullptr);
    EXPECT_EQ(c.active(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(c.hooks().back(), "leaf.enable");
    c.other.setActive(true);
    EXPECT_EQ(c.active(), (std::vector<bool>{true, true, true, true}));
    // `leaf` left the subtree earlier, so switching `other` on enables only `other` and `mid`; a
    // second "leaf.enable" would mean the old parent still counted.
    EXPECT_EQ(c.hooks(), (std::vector<std::string>{"mid.disable", "leaf.disable", "leaf.enable", "other.enable",
                                                    "mid.enable"}));
}

TEST(ActiveInHierarchy, FollowsChangesWhileTheLifecycleIsHeld) {
    Journal j;
    Harness h;
    h.scene.holdLifecycle();
    GameObject& a = h.scene.createObject("a");
    GameObject& b = h.scene.createObject("b", &a);
    b.addComponent<Probe>(j, "b");
    a.setActive(false);
    EXPECT_FALSE(b.activeInHierarchy());
    GameObject& c = h.scene.createObject("c", &b);
    EXPECT_FALSE(c.activeInHierarchy());
    h.scene.releaseLifecycle();
    // Releasing wakes nothing, since `b` sits under the inactive `a`; its "create" waits until `a`
    // is switched on.
    EXPECT_TRUE(j.lines.empty());
    a.setActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b.create", "b.enable"}));
}

TEST(ActiveInHierarchy, FollowsDestroyAndTheSweep) {
    Chain c;
    GameObject& second = c.h.scene.createObject("second", &c.root);
    GameObject& third = c.h.scene.createObject("third", &c.root);
    third.addComponent<Probe>(c.j, "third");
    c.j.lines.clear();
    // Switched off after it was destroyed, before the sweep: it reads inactive, and its disable
    // still comes once, at the sweep.
    c.h.scene.destroy(c.mid);
    c.root.setActive(false);
    EXPECT_EQ(c.active(), (std::vector<bool>{false, false, false, true}));
    // `mid` and `leaf` are already destroyed, so switching the root off gives them no line yet.
    // `second` has no probe and writes nothing.
    EXPECT_EQ(c.hooks(), (std::vector<std::string>{"root.disable", "third.disable"}));
    c.root.setActive(true);
    c.h.frame();
    EXPECT_EQ(c.j.count("mid.disable"), 1);
    EXPECT_EQ(c.j.count("leaf.disable"), 1);
    EXPECT_TRUE(c.j.has("leaf.destroy"));
    // The survivors keep their order under the parent, and follow it from then on.
    ASSERT_EQ(c.root.transform().children().size(), 2u);
    EXPECT_EQ(&c.root.transform().children()[0]->gameObject(), &second);
    EXPECT_EQ(&c.root.transform().children()[1]->gameObject(), &third);
    c.root.setActive(false);
    EXPECT_FALSE(second.activeInHierarchy());
    EXPECT_FALSE(third.activeInHierarchy());
    // One from each time the root was switched off; the journal is not emptied in between.
    EXPECT_EQ(c.j.count("third.disable"), 2);
}

TEST(SceneQueries, FindByNamePathAndTagSkipInactiveObjects) {
    Harness h;
    GameObject& hud = h.scene.createObject("HUD");
    GameObject& pause = h.scene.createObject("PauseMenu", &hud);
    GameObject& truck = h.scene.createObject("Truck");
    truck.setTag("Player");
    EXPECT_EQ(h.scene.find("/HUD/PauseMenu"), &pause);
    EXPECT_EQ(h.scene.find("PauseMenu"), &pause);
    // A leading slash starts at the top level, so a nested object is missed this way, while its
    // bare name is found at any depth.
    EXPECT_EQ(h.scene.find("/PauseMenu"), nullptr);
    EXPECT_EQ(h.scene.find("/HUD/Nope"), nullptr);
    EXPECT_EQ(h.scene.findWithTag("Player"), &truck);
    EXPECT_EQ(pause.path(), "/HUD/PauseMenu");
    hud.setActive(false);
    // `pause` was never switched off itself; its inactive parent is enough to hide it from `find`.
    EXPECT_EQ(h.scene.find("/HUD/PauseMenu"), nullptr);
    EXPECT_EQ(h.scene.findIncludingInactive("/HUD/PauseMenu"), &pause);
    truck.setActive(false);
    EXPECT_EQ(h.scene.findWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace bh
