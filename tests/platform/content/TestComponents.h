#pragma once
// Component types the content tests register. Hooks write to the runtime's log, so a test can
// see when they ran and what the references held at that moment.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Runtime.h"

namespace bh::test {

// Writes "null" for a missing object, so log lines can show unset references without a check by
// the caller.
inline std::string pathOf(const GameObject* o) { return o ? o->path() : std::string("null"); }

// One field of every kind the registry reads.
class Gauge : public Component {
public:
    int count = 0;
    float level = 0.0f;
    bool flag = false;
    std::string label;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    Color tint;
    Ease ease = Ease::Linear;
    // References start as null, so a file that leaves them out gives "null" in the log.
    GameObject* target = nullptr;
    Gauge* peer = nullptr;
    const ObjectTemplate* prefab = nullptr;
    std::vector<int> counts;
    std::vector<float> levels;
    std::vector<bool> flags;
    std::vector<std::string> labels;
    std::vector<Color> tints;
    std::vector<GameObject*> targets;
    std::vector<Gauge*> peers;
    std::vector<const ObjectTemplate*> prefabs;

    // Pairs a JSON key with a member pointer; the member's type decides how the value is read. The
    // test files use these strings, so renaming one breaks them even if the member keeps its name.
    static void describe(ComponentType<Gauge>& t) {
        t.field("count", &Gauge::count)
            .field("level", &Gauge::level)
            .field("flag", &Gauge::flag)
            .field("label", &Gauge::label)
            .field("v2", &Gauge::v2)
            .field("v3", &Gauge::v3)
            .field("v4", &Gauge::v4)
            .field("tint", &Gauge::tint)
            .field("ease", &Gauge::ease)
            .field("target", &Gauge::target)
            .field("peer", &Gauge::peer)
            .field("prefab", &Gauge::prefab)
            .field("counts", &Gauge::counts)
            .field("levels", &Gauge::levels)
            .field("flags", &Gauge::flags)
            .field("labels", &Gauge::labels)
            .field("tints", &Gauge::tints)
            .field("targets", &Gauge::targets)
            .field("peers", &Gauge::peers)
            .field("prefabs", &Gauge::prefabs);
    }
    // The references are printed here because this is the first hook to run: a path in the line
    // proves that they were set before waking. Tests match the whole line, so its wording and
    // spaces are fixed. Since peer is a component, the path of its owner is used.
    void onCreate() override {
        runtime().log().write("create " + gameObject().path() + " target=" + pathOf(target) +
                              " peer=" + (peer ? peer->gameObject().path() : std::string("null")));
    }
    void onEnable() override { runtime().log().write("enable " + gameObject().path()); }
    void onStart() override { runtime().log().write("start " + gameObject().path()); }
};

// Adds nothing, and uses the describe it inherits from Gauge. It exists so that tests have a
// registered type derived from another registered type.
class BigGauge : public Gauge {};

class Wheel : public Component {
public:
    float radius = 0.0f;
    static void describe(ComponentType<Wheel>& t) { t.field("radius", &Wheel::radius); }
};

// Wiring a scene must give: each reference but `spare` is required.
class Hookup : public Component {
public:
    GameObject* target = nullptr;
    Wheel* wheel = nullptr;
    const ObjectTemplate* prefab = nullptr;
    std::vector<GameObject*> targets;
    GameObject* spare = nullptr;
    static void describe(ComponentType<Hookup>& t) {
        t.field("target", &Hookup::target)
            .required()
            .field("wheel", &Hookup::wheel)
            .required()
            .field("prefab", &Hookup::prefab)
            .required()
            .field("targets", &Hookup::targets)
            .required()
            .field("spare", &Hookup::spare);
    }
};

// Numbers with the values they take declared, as a truck's axle declares them.
class Axle : public Component {
public:
    float radius = 0.5f;
    int gears = 6;
    std::vector<float> ratios;
    static void describe(ComponentType<Axle>& t) {
        t.field("radius", &Axle::radius)
            .range(0.05, 3.0)
            .field("gears", &Axle::gears)
            .range(1, 16)
            .field("ratios", &Axle::ratios)
            .range(0.1, 100.0);
    }
};

// As large as its object's scale makes it, as a collider is.
class Bumper : public Component {
public:
    static void describe(ComponentType<Bumper>& t) { t.sizedByScale(); }
};

// Counts frames, to show a scene is still running.
class Ticker : public Component {
public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// Has one event for each argument form in use here: none, bool, int and float. These match the
// four operations of Receiver.
class Button : public Component {
public:
    Event<> onClick;
    Event<bool> onToggle;
    Event<int> onPick;
    Event<float> onSlide;
    static void describe(ComponentType<Button>& t) {
        t.field("onClick", &Button::onClick)
            .field("onToggle", &Button::onToggle)
            .field("onPick", &Button::onPick)
            .field("onSlide", &Button::onSlide);
    }
};

class Receiver : public Component {
public:
    std::vector<std::string> calls;
    // Two operations answer something: a binding drops the value.
    std::size_t ping() {
        calls.push_back("Ping");
        return calls.size();
    }
    bool setInt(int v) {
        calls.push_back("SetInt " + std::to_string(v));
        return v > 0;
    }
    void setFloat(float v) { calls.push_back("SetFloat " + std::to_string(v)); }
    void setBool(bool v) { calls.push_back(std::string("SetBool ") + (v ? "true" : "false")); }
    static void describe(ComponentType<Receiver>& t) {
        t.op("Ping", &Receiver::ping)
            .op("SetInt", &Receiver::setInt)
            .op("SetFloat", &Receiver::setFloat)
            .op("SetBool", &Receiver::setBool);
    }
};

// Shares "Ping" with Receiver, so a binding to an object holding both must name one.
class Counter : public Component {
public:
    int counted = 0;
    void count() { ++counted; }
    // Adds 100 where count() adds 1, so one total shows which operations ran: 102 can be one ping
    // and two counts.
    void ping() { counted += 100; }
    static void describe(ComponentType<Counter>& t) { t.op("Count", &Counter::count).op("Ping", &Counter::ping); }
};

inline void registerTestComponents(ComponentRegistry& r) {
    r.add<Gauge>("Gauge");
    r.add<BigGauge>("BigGauge").base<Gauge>();
    r.add<Wheel>("Wheel");
    r.add<Hookup>("Hookup");
    r.add<Axle>("Axle");
    r.add<Bumper>("Bumper");
    r.add<Ticker>("Ticker");
    r.add<Button>("Button");
    r.add<Receiver>("Receiver");
    r.add<Counter>("Counter");
}

}  // namespace bh::test
