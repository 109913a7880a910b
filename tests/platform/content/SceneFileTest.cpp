/*
 * Turns scene and template JSON into live scenes through the content library and checks the
 * objects, component fields, references and hooks that result. The fixture writes two truck
 * templates and two scenes to a temporary root, opens the library on them and starts the runtime
 * in the nearly empty scene at build index 0. Tests then load the yard at index 1, copy templates
 * at run time, or build a scene straight from text. Much of the checking is about where a path
 * starts, which depends on the place it is written in, and about what an override replaces or
 * leaves alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/TemplateAsset.h"
#include "platform/core/Euler.h"
#include "ContentFixture.h"

namespace bh::test {
namespace {

// In a template "./" starts at the template's own root and "." is that root. "peer" names an
// object but ends up as the Gauge on it, which is why Rear carries a Gauge next to its Wheel.
constexpr const char* kTruck = R"({"object": {
  "name": "Truck", "tag": "Vehicle",
  "components": [{"type": "Gauge", "fields": {
      "label": "truck", "target": "./Wheels/Front", "peer": "./Wheels/Rear",
      "targets": ["./Wheels/Front", "./Wheels/Rear", "."]}}],
  "children": [
    {"name": "Wheels", "children": [
      {"name": "Front", "components": [{"type": "Wheel", "fields": {"radius": 0.5}}]},
      {"name": "Rear", "components": [{"type": "Wheel", "fields": {"radius": 0.6}},
                                      {"type": "Gauge", "fields": {"label": "rear"}}]}]},
    {"name": "Cabin", "active": false, "components": [{"type": "Gauge", "fields": {"level": 1.0}}]}]
}})";

// A template made from another one.
constexpr const char* kRedTruck = R"({"object": {
  "template": "trucks/Truck", "name": "RedTruck",
  "overrides": [{"path": "Wheels/Front", "component": "Wheel", "fields": {"radius": 0.7}},
                {"path": "Wheels/Rear", "active": false, "transform": {"position": [0, 0, -4]}},
                {"path": "Wheels", "children": [
                  {"name": "Spare", "components": [{"type": "Gauge", "fields": {"target": "./Wheels/Rear"}}]}]},
                {"path": "Wheels/Spare", "component": "Gauge", "fields": {"level": 0.25}}]
}})";

// World comes first yet refers to parts of MyTruck further down, so references can only be
// resolved once the whole tree exists. The last entry gives no name and takes "RedTruck" from its
// template.
constexpr const char* kYard = R"({"name": "Yard", "objects": [
  {"name": "World", "tag": "Ground", "layer": 4,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [{"type": "Gauge", "fields": {
      "count": 7, "level": 0.25, "flag": true, "label": "world",
      "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "tint": "#ff000080", "ease": "InOutBack",
      "target": "/World/Sign", "peer": "/MyTruck/Cabin", "prefab": "trucks/Truck",
      "counts": [1, 2, 3], "levels": [0.5, 1], "flags": [true, false, true], "labels": ["a", "b"],
      "tints": [[0, 0.5, 1]], "targets": ["/World/Sign", null], "peers": ["/MyTruck/Wheels/Rear"],
      "prefabs": ["trucks/Truck", "trucks/RedTruck"]}}],
   "children": [
     {"name": "Sign", "active": false,
      "components": [{"type": "Gauge", "enabled": false, "fields": {"label": "sign", "target": "./World"}}]}]},
  {"template": "trucks/Truck", "name": "MyTruck", "transform": {"position": [10, 0, 0]},
   "overrides": [
     {"path": "Wheels/Rear", "component": "Wheel", "fields": {"radius": 0.9}},
     {"path": "", "component": "Gauge", "fields": {"target": "/World", "targets": ["/World"]}},
     {"path": "Cabin", "component": "Gauge", "enabled": false, "fields": {"level": 0.5}}],
   "children": [
     {"name": "Trailer", "components": [{"type": "Gauge", "fields": {"target": "./MyTruck/Wheels/Front"}}]}]},
  {"template": "trucks/RedTruck"}
]})";

class SceneFile : public ContentFixture {
protected:
    void SetUp() override {
        write("templates/trucks/Truck.json", kTruck);
        write("templates/trucks/RedTruck.json", kRedTruck);
        write("scenes/Empty.json", R"({"objects": [{"name": "Keeper", "components": [{"type": "Ticker"}]}]})");
        write("scenes/Yard.json", kYard);
        // The order here sets the build indices: Empty is 0 and Yard is 1, the numbers the tests
        // pass to the runtime.
        openWith({"scenes/Empty.json", "scenes/Yard.json"});
        ASSERT_EQ(runtime.loadSceneNow(0), "");
    }
    // Replaces the running scene with the yard. The check is a non-fatal one because gtest's
    // ASSERT macros return without a value and cannot be used in a function that returns
    // something.
    Scene& loadYard() {
        EXPECT_EQ(runtime.loadSceneNow(1), "");
        return *runtime.scene();
    }
    // Searches inactive objects too, since Sign, Cabin and RedTruck's Rear are all switched off.
    static GameObject& at(Scene& s, const char* path) {
        GameObject* o = s.findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // The name is the path below templates/ without its extension: "trucks/Truck" stands for
    // templates/trucks/Truck.json. Tests compare the returned pointer by identity, so they rely on
    // repeated lookups of a name giving the same object.
    static const ObjectTemplate* tmpl(ContentLibrary& lib, const char* name) {
        std::string error;
        const ObjectTemplate* t = lib.findTemplate(name, error);
        EXPECT_EQ(error, "");
        return t;
    }
};

TEST_F(SceneFile, EveryFieldKindReadsIntoTheComponent) {
    Scene& s = loadYard();
    EXPECT_EQ(s.name(), "Yard");
    EXPECT_EQ(s.buildIndex(), 1);
    const Gauge& g = *at(s, "/World").getComponent<Gauge>();
    EXPECT_EQ(g.count, 7);
    EXPECT_FLOAT_EQ(g.level, 0.25f);
    EXPECT_TRUE(g.flag);
    EXPECT_EQ(g.label, "world");
    EXPECT_EQ(g.v2, glm::vec2(1, 2));
    EXPECT_EQ(g.v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(g.v4, glm::vec4(1, 2, 3, 4));
    // The last two hex digits are the alpha: 0x80 is 128, so 128/255, about 0.502.
    EXPECT_EQ(g.tint, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(g.ease, Ease::InOutBack);
    EXPECT_EQ(g.target, &at(s, "/World/Sign"));
    EXPECT_EQ(g.peer, at(s, "/MyTruck/Cabin").getComponent<Gauge>());  // found although inactive
    EXPECT_EQ(g.prefab, tmpl(*library, "trucks/Truck"));
    EXPECT_EQ(g.counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g.levels, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(g.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(g.labels, (std::vector<std::string>{"a", "b"}));
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(g.tints, (std::vector<Color>{{0.0f, 0.5f, 1.0f, 1.0f}}));
    // A null in a list of references is kept as a null element, not dropped, so the list is as
    // long as in the file.
    EXPECT_EQ(g.targets, (std::vector<GameObject*>{&at(s, "/World/Sign"), nullptr}));
    EXPECT_EQ(g.peers, (std::vector<Gauge*>{at(s, "/MyTruck/Wheels/Rear").getComponent<Gauge>()}));
    EXPECT_EQ(g.prefabs, (std::vector<const ObjectTemplate*>{tmpl(*library, "trucks/Truck"),
                                                             tmpl(*library, "trucks/RedTruck")}));
}

TEST_F(SceneFile, ObjectKeysSetTheHierarchyAndTransform) {
    Scene& s = loadYard();
    GameObject& world = at(s, "/World");
    EXPECT_EQ(world.tag(), "Ground");
    EXPECT_EQ(world.layer(), 4);
    EXPECT_EQ(world.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(world.transform().localScale(), glm::vec3(2, 2, 2));
    // Angles read back from the transform are compared with a tolerance, unlike the position and
    // scale, which must match exactly.
    const glm::vec3 euler = world.transform().localEulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);

    GameObject& sign = at(s, "/World/Sign");
    EXPECT_FALSE(sign.activeSelf());
    const Gauge& sg = *sign.getComponent<Gauge>();
    EXPECT_FALSE(sg.enabled());
    EXPECT_EQ(sg.target, &world);  // "./World" in a scene file starts at the scene
    EXPECT_EQ(world.tag(), "Ground");
    // Trailer hangs under MyTruck, but it is written in the scene file as an added child, so its
    // "./" starts at the scene and the path has to name MyTruck itself.
    EXPECT_EQ(at(s, "/MyTruck/Trailer").getComponent<Gauge>()->target, &at(s, "/MyTruck/Wheels/Front"));
}

TEST_F(SceneFile, TemplateInstancesGetTheirTreeThenTheOverrides) {
    Scene& s = loadYard();
    GameObject& truck = at(s, "/MyTruck");
    EXPECT_EQ(truck.tag(), "Vehicle");
    EXPECT_EQ(truck.transform().localPosition(), glm::vec3(10, 0, 0));
    std::vector<std::string> children;
    for (Transform* c : truck.transform().children()) children.push_back(c->gameObject().name());
    // Children the scene adds come after the template's own, in the order written.
    EXPECT_EQ(children, (std::vector<std::string>{"Wheels", "Cabin", "Trailer"}));

    EXPECT_FLOAT_EQ(at(s, "/MyTruck/Wheels/Front").getComponent<Wheel>()->radius, 0.5f);
    // Only the overridden wheel changes: Rear goes from the template's 0.6 to 0.9, while Front
    // keeps 0.5.
    EXPECT_FLOAT_EQ(at(s, "/MyTruck/Wheels/Rear").getComponent<Wheel>()->radius, 0.9f);
    const Gauge& top = *truck.getComponent<Gauge>();
    // An override lays its fields over the component one by one, so a field it does not name keeps
    // the template's value.
    EXPECT_EQ(top.label, "truck");
    // The override's references replace the template's, arrays included.
    EXPECT_EQ(top.target, &at(s, "/World"));
    // The list is replaced, not appended to: the template's three entries give way to the single
    // one from the scene.
    EXPECT_EQ(top.targets, (std::vector<GameObject*>{&at(s, "/World")}));
    // What the override left alone still points inside this instance.
    EXPECT_EQ(top.peer, at(s, "/MyTruck/Wheels/Rear").getComponent<Gauge>());
    GameObject& cabin = at(s, "/MyTruck/Cabin");
    // Inactive comes from the template and disabled from the scene's override. They are separate
    // switches, and setting one leaves the other as it was.
    EXPECT_FALSE(cabin.activeSelf());
    EXPECT_FALSE(cabin.getComponent<Gauge>()->enabled());
    EXPECT_FLOAT_EQ(cabin.getComponent<Gauge>()->level, 0.5f);

    // A template built from a template: its own overrides, and "./" still at its own root.
    GameObject& red = at(s, "/RedTruck");
    EXPECT_FLOAT_EQ(at(s, "/RedTruck/Wheels/Front").getComponent<Wheel>()->radius, 0.7f);
    // This path was written in trucks/Truck, two levels of template away, and must find RedTruck's
    // wheel rather than MyTruck's.
    EXPECT_EQ(red.getComponent<Gauge>()->target, &at(s, "/RedTruck/Wheels/Front"));
    EXPECT_EQ(red.getComponent<Gauge>()->targets,
              (std::vector<GameObject*>{&at(s, "/RedTruck/Wheels/Front"), &at(s, "/RedTruck/Wheels/Rear"), &red}));
    // Object keys laid over a part of the template, and a part added below one, which a later
    // override can change and whose "./" starts at the instance's root.
    GameObject& rear = at(s, "/RedTruck/Wheels/Rear");
    EXPECT_FALSE(rear.activeSelf());
    EXPECT_EQ(rear.transform().localPosition(), glm::vec3(0, 0, -4));
    // RedTruck's override of Rear sets only the active flag and the transform, so the radius is
    // still the 0.6 of trucks/Truck, untouched by MyTruck's 0.9.
    EXPECT_FLOAT_EQ(rear.getComponent<Wheel>()->radius, 0.6f);
    const auto& wheels = at(s, "/RedTruck/Wheels").transform().children();
    ASSERT_EQ(wheels.size(), 3u);
    GameObject& spare = wheels[2]->gameObject();
    EXPECT_EQ(spare.name(), "Spare");
    EXPECT_EQ(spare.getComponent<Gauge>()->target, &rear);
    // The override that sets this level comes after the one that adds Spare. Overrides are applied
    // in the order listed, so swapping the two would leave it without an object to find.
    EXPECT_FLOAT_EQ(spare.getComponent<Gauge>()->level, 0.25f);
    // The template it was made from is left as it was.
    EXPECT_TRUE(at(s, "/MyTruck/Wheels/Rear").activeSelf());
    EXPECT_EQ(s.findIncludingInactive("/MyTruck/Wheels/Spare"), nullptr);
}

TEST_F(SceneFile, HooksWaitForTheSwitchAndSeeResolvedReferences) {
    // Drops the lines written while the first scene started, so that whatever appears from here on
    // comes from the load.
    runtime.log().clear();
    auto load = runtime.loadSceneAsync(1);
    load->setAllowSceneActivation(false);
    // With activation held back the load is waited for by its progress reaching 0.9, not by
    // isDone(), and the wait is capped in wall time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (load->progress() < 0.9f && !load->failed() && std::chrono::steady_clock::now() < giveUp) frame();
    ASSERT_FALSE(load->failed()) << load->error();
    // Further frames give the runtime the chance to switch too early, which the checks after them
    // would catch.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(runtime.scene()->name(), "Empty");
    EXPECT_TRUE(runtime.log().lines().empty());  // built, but nothing in it has woken

    load->setAllowSceneActivation(true);
    frame();
    ASSERT_EQ(runtime.scene()->name(), "Yard");
    const auto& log = runtime.log();
    // The create line prints the references as the hook saw them, so full paths here prove they
    // were resolved before the hook ran.
    EXPECT_TRUE(log.contains("create /World target=/World/Sign peer=/MyTruck/Cabin"));
    EXPECT_TRUE(log.contains("create /MyTruck target=/World peer=/MyTruck/Wheels/Rear"));
    EXPECT_TRUE(log.contains("enable /World"));
    // Inactive objects and disabled components stay asleep.
    for (const std::string& line : log.lines()) {
        // Takes the second word of the line: in "create /World target=..." the spaces are at 6 and
        // 13, which gives six characters from 7, "/World". In "enable /World" there is no second
        // space, so npos makes the length huge and substr runs to the end. Searching whole lines
        // would not do, because /World/Sign rightly appears as the target in World's own line.
        const std::string subject = line.substr(line.find(' ') + 1, line.find(' ', line.find(' ') + 1) - line.find(' ') - 1);
        EXPECT_NE(subject, "/World/Sign") << line;
        EXPECT_NE(subject, "/MyTruck/Cabin") << line;
    }
    // Create and enable run in the frame of the switch; start follows in the next frame.
    EXPECT_FALSE(log.contains("start /World"));
    frame();
    EXPECT_TRUE(runtime.log().contains("start /World"));
}

TEST_F(SceneFile, ATemplateInstantiatedAtRunTimePointsAtItsOwnParts) {
    Scene& s = loadYard();
    frame();
    const ObjectTemplate* prefab = at(s, "/World").getComponent<Gauge>()->prefab;
    ASSERT_NE(prefab, nullptr);
    runtime.log().clear();
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    GameObject& copy = s.instantiate(*prefab, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.transform().position(), glm::vec3(5, 0, 0));
    const Gauge& g = *copy.getComponent<Gauge>();
    ASSERT_NE(g.target, nullptr);
    // Front sits two levels down, under Wheels, so its grandparent must be the root of this very
    // copy.
    EXPECT_EQ(g.target->transform().parent()->parent(), &copy.transform());
    EXPECT_NE(g.target, &at(s, "/MyTruck/Wheels/Front"));
    EXPECT_TRUE(runtime.log().contains("create /Truck target=/Truck/Wheels/Front peer=/Truck/Wheels/Rear"));

    // Under a parent, and a second copy is a separate tree.
    GameObject& second = s.instantiate(*prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0), &at(s, "/World"));
    EXPECT_EQ(second.transform().parent(), &at(s, "/World").transform());
    // The copy hangs under World, so the topmost object above its wheel is World and not the copy
    // itself.
    EXPECT_EQ(second.getComponent<Gauge>()->target->transform().root().gameObject().name(), "World");
    EXPECT_NE(second.getComponent<Gauge>()->target, g.target);
}

TEST_F(SceneFile, ARunTimeCopyWhoseReferenceFindsNothingIsLoggedAndStillBuilt) {
    write("templates/bad/Lost.json",
          R"({"object": {"name": "Lost", "components": [{"type": "Gauge", "fields": {"target": "/Missing", "count": 2}}]}})");
    // The template was written after the library was opened and is still found, since build.json
    // lists scenes only and a template is looked up by name.
    const ObjectTemplate* lost = tmpl(*library, "bad/Lost");
    ASSERT_NE(lost, nullptr);
    runtime.log().clear();
    GameObject& copy = runtime.scene()->instantiate(*lost, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    const Gauge& g = *copy.getComponent<Gauge>();
    EXPECT_EQ(g.target, nullptr);
    // The field that failed stays null, and the other fields of the same component are still set.
    EXPECT_EQ(g.count, 2);
    // The order matters: the problem is logged while references are resolved, before the copy's
    // create and enable hooks run.
    ASSERT_EQ(runtime.log().lines().size(), 3u);
    EXPECT_NE(runtime.log().lines()[0].find("templates/bad/Lost.json: /Lost: Gauge.target: \"/Missing\": no object"),
              std::string::npos)
        << runtime.log().lines()[0];
    EXPECT_EQ(runtime.log().lines()[1], "create /Lost target=null peer=null");
    EXPECT_EQ(runtime.log().lines()[2], "enable /Lost");
}

TEST_F(SceneFile, ARunTimeCopyTellsItsCallerWhatCouldNotBeBuilt) {
    Scene& s = loadYard();
    frame();
    std::vector<std::string> problems;
    s.instantiate(*at(s, "/World").getComponent<Gauge>()->prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0), nullptr, &problems);
    // front() is evaluated only when the check fails, that is, when the list has an element.
    EXPECT_TRUE(problems.empty()) << problems.front();

    write("templates/bad/Lost.json",
          R"({"object": {"name": "Lost", "components": [{"type": "Gauge", "fields": {"target": "/Missing", "count": 2}}]}})");
    const ObjectTemplate* lost = tmpl(*library, "bad/Lost");
    ASSERT_NE(lost, nullptr);
    runtime.log().clear();
    s.instantiate(*lost, {0, 0, 0}, glm::quat(1, 0, 0, 0), nullptr, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], runtime.log().lines()[0]) << "what was logged";
}

TEST_F(SceneFile, OmittedKeysTakeTheirDefaults) {
    std::string error;
    // No such file is written: the text is built directly, and the file name serves only to name
    // the scene.
    auto s = build(R"({"objects": [{"name": "Bare"}]})", error, "scenes/Plain.json");
    ASSERT_EQ(error, "");
    GameObject& o = *s->findIncludingInactive("/Bare");
    EXPECT_EQ(s->name(), "Plain");  // named after its file
    EXPECT_EQ(o.tag(), "Untagged");
    EXPECT_EQ(o.layer(), 0);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1));
    // The transform is not counted among the components, so an object without any still has one.
    EXPECT_TRUE(o.components().empty());
}

TEST_F(SceneFile, ARequiredReferenceATemplateLeavesOpenMayComeFromTheScenesOverride) {
    write("templates/trucks/Truck.json", R"({"object": {"name": "Truck"}})");
    // The rig fills in every reference of its Hookup that the scene does not, leaving out "wheel"
    // and the optional "spare". Whether a required reference is set can therefore be judged only
    // after the scene's overrides are in.
    write("templates/rigs/Rig.json", R"({"object": {"name": "Rig", "children": [{"name": "Hub", "components": [{"type": "Wheel"}]}],
        "components": [{"type": "Hookup", "fields": {"target": "./Hub", "prefab": "trucks/Truck", "targets": ["./Hub"]}}]}})");
    std::string error;
    auto scene = build(R"({"objects": [{"template": "rigs/Rig", "name": "R",
        "overrides": [{"path": "", "component": "Hookup", "fields": {"wheel": "./Hub"}}]}]})", error);
    ASSERT_EQ(error, "");
    const Hookup& h = *at(*scene, "/R").getComponent<Hookup>();
    // In an override's fields "./" starts at the instance, so "./Hub" finds /R/Hub, unlike in an
    // object the scene file adds itself.
    EXPECT_EQ(h.wheel, at(*scene, "/R/Hub").getComponent<Wheel>());
    EXPECT_EQ(h.spare, nullptr);  // optional references stay optional
}

TEST_F(SceneFile, ANullInTheBuildListKeepsItsIndexFreeAndTheLaterScenesTheirIndices) {
    write("build.json", R"({"scenes": ["scenes/Empty.json", null, null, "scenes/Yard.json"]})");
    // Opening again replaces the list from SetUp: Yard moves from index 1 to 3, while Empty,
    // already running, stays at 0.
    ASSERT_EQ(library->open(), "");
    EXPECT_EQ(library->sceneCount(), 4);
    EXPECT_EQ(library->buildIndexOf("scenes/Yard.json"), 3);
    EXPECT_EQ(library->buildIndexOf(""), -1) << "a free index is no file";
    for (int i : {0, 3}) EXPECT_TRUE(library->hasScene(i)) << i;
    // Free indices (1 and 2) and indices outside the list (-1 and 4) give the same answer.
    for (int i : {-1, 1, 2, 4}) EXPECT_FALSE(library->hasScene(i)) << i;
    EXPECT_EQ(runtime.loadSceneNow(2), library->displayName("build.json") + ": build index 2 holds no scene (null in the list)");
    EXPECT_EQ(runtime.scene()->buildIndex(), 0) << "the running scene goes on";
    ASSERT_EQ(runtime.loadSceneNow(3), "");
    EXPECT_EQ(runtime.scene()->buildIndex(), 3);
}

TEST(ComponentRegistryTest, OnlyAReferenceFieldCanBeRequired) {
    struct Plain : Component {
        int count = 0;
        GameObject* target = nullptr;
    };
    ComponentType<Plain> type("Plain");
    // No field has been declared yet, so required() has nothing to apply to. This check must stay
    // ahead of the field() calls below.
    EXPECT_THROW(type.required(), std::logic_error);
    EXPECT_THROW(type.field("count", &Plain::count).required(), std::logic_error);
    EXPECT_NO_THROW(type.field("target", &Plain::target).required());
}

TEST(ComponentRegistryTest, TypeOfNamesTheMostDerivedRegisteredType) {
    ComponentRegistry r;
    registerTestComponents(r);
    BigGauge big;
    Gauge plain;
    Wheel wheel;
    // A BigGauge is also a Gauge, so both registered types fit it and the more derived one must
    // win.
    EXPECT_EQ(r.typeOf(big)->name(), "BigGauge");
    EXPECT_EQ(r.typeOf(plain)->name(), "Gauge");
    EXPECT_EQ(r.typeOf(wheel)->name(), "Wheel");
    EXPECT_TRUE(r.find("Gauge")->isBaseOf(*r.find("BigGauge")));
    EXPECT_FALSE(r.find("BigGauge")->isBaseOf(*r.find("Gauge")));
    class Unregistered : public Component {};
    Unregistered u;
    // It derives from Component directly, so no registered type fits and the answer is null rather
    // than some base type.
    EXPECT_EQ(r.typeOf(u), nullptr);
}

}  // namespace
}  // namespace bh::test
