/*
 * Reads a JSON list of steps and plays them against the running game one after another, as a
 * person at the screen would. Loading turns the text into typed steps and stops at the first
 * mistake with a message that names its place. Playing is driven by frame(), called once per
 * frame: it starts the clocks of the current step, passes it to the routine for its kind and moves
 * on when that reports done. A tap or expectation that stays unmet until its time runs out records
 * a failure, and the script then stands still. Taps go in as pointer events; expectations just
 * read the scene or the profile.
 */
#include "game/autopilot/PlayerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/level/PlayerSpawner.h"
#include "game/menu/TruckPrefs.h"
#include "platform/content/JsonText.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace bh {

namespace {

using Json = nlohmann::json;

// A finger of its own, so it never mixes with a real touch or the mouse.
constexpr PointerSource kScriptFinger = 7001;
// A button still moving (a panel sliding in) is not tapped: its centre must hold this still
// from one frame to the next, as a player waits for it.
constexpr float kStillPixels = 0.5f;

// Rounds to whole pixels and serves messages alone. A huge coordinate is cut off at the buffer's
// end, not written past it.
std::string point(const glm::vec2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

std::string inQuotes(const std::string& s) { return JsonText::quote(s); }

// A step waits at most this long (s), and names no path or text longer than kLongestText: a
// script that would wait for ever, or write a novel into every line it logs, is refused.
constexpr double kLongestWait = 3600.0;
constexpr std::size_t kLongestText = 500;

// Stream formatting drops trailing zeros, so 3600.0 reads "3600" where std::to_string would give
// "3600.000000". It keeps six significant digits.
std::string number(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Climbs from the object to the root. An object counts as within itself, so a hit on a button's
// own graphic and one on its label both pass.
bool isWithin(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Accepts null, so failure messages can be built while no scene is running.
std::string sceneName(const Scene* scene) {
    if (!scene) return "no scene";
    return "scene " + std::to_string(scene->buildIndex()) + " " + scene->name();
}

PlayerSpawner* findSpawner(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (auto* s = o->getComponent<PlayerSpawner>(); s && !o->isDestroyed()) return s;
    return nullptr;
}

// --- loading --------------------------------------------------------------------------------

struct StepReader {
    // Both references must outlive the reader. The error belongs to the result being built, so a
    // message written here needs no copying back.
    const Json& json;
    std::string& error;
    std::string where;  // "file: step N"

    // Keeps the first message and returns false, which lets a check end with "return fail(...)"
    // and its callers pass the false on.
    bool fail(const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }
    // The presence test has to come first: indexing a const JSON object with a key it lacks is
    // undefined behaviour in this library.
    bool string(const char* field, std::string& out) {
        if (!json.contains(field)) return fail("needs " + inQuotes(field) + " (a string)");
        if (!json[field].is_string()) return fail(inQuotes(field) + " must be a string");
        out = json[field].get<std::string>();
        if (out.empty()) return fail(inQuotes(field) + " is empty");
        return shortText(field, out);
    }
    // The length is counted in bytes, so text with accented letters reaches the limit with fewer
    // than 500 of them.
    bool shortText(const char* field, const std::string& text) {
        if (text.size() <= kLongestText) return true;
        return fail(inQuotes(field) + " is longer than " + std::to_string(kLongestText) + " characters");
    }
    // Does not test that the field exists, so callers must have done so. Zero is accepted.
    bool seconds(const char* field, double& out) {
        if (!json[field].is_number()) return fail(inQuotes(field) + " must be a number of seconds");
        out = json[field].get<double>();
        if (!std::isfinite(out) || out < 0) return fail(inQuotes(field) + " must not be negative");
        if (out > kLongestWait)
            return fail(inQuotes(field) + " is " + JsonText::shown(json[field]) + " seconds: a step waits at most " +
                        number(kLongestWait) + " (an hour)");
        return true;
    }
    bool integer(const Json& value, const std::string& name, int& out) {
        // A number written as 3.0 is stored as floating point and refused here. The library keeps
        // parsed non-negative whole numbers as unsigned and negative ones as signed, so the range
        // test below treats the two apart.
        if (!value.is_number_integer()) return fail(name + " must be a whole number, got " + JsonText::shown(value));
        // Checked wide before it is narrowed: 4294967297 must not come out as 1.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return fail(name + " is " + JsonText::shown(value) + ", too large a number");
        out = value.get<int>();
        return true;
    }
    // Only the fields a kind knows, so a misspelt one is not silently ignored.
    bool onlyFields(const std::set<std::string>& known) {
        for (const auto& [name, value] : json.items())
            if (!known.count(name)) return fail("unknown field " + inQuotes(name));
        return true;
    }
};

// The order decides which kind is named first when a step has two. A new kind needs an entry here
// and its own branch in readStep before the last one, which takes whatever the others leave as
// expectTruck.
const char* const kKinds[] = {"tap", "wait", "waitScene", "expectText", "expectKey", "expectTruck"};

// Fills the step from its JSON object. On false the reader holds the message and the step may be
// half filled, so the caller has to drop it.
bool readStep(const Json& json, StepReader& r, ScriptStep& step) {
    if (!json.is_object()) return r.fail("must be an object such as {\"tap\": \"/Canvas/StartBtn\"}");
    std::string kind;
    for (const char* k : kKinds)
        if (json.contains(k)) {
            // For example, {"tap": "/A", "wait": 1} is refused as having both "tap" and "wait",
            // since no order between the two could be told from an object.
            if (!kind.empty()) return r.fail("has both " + inQuotes(kind) + " and " + inQuotes(k) + "; one kind per step");
            kind = k;
        }
    if (kind.empty()) {
        std::string keys;
        for (const auto& [name, value] : json.items()) {
            keys += (keys.empty() ? "" : ", ") + inQuotes(name);
            // Stops collecting once the list is longer than a message may quote, so an object with
            // thousands of fields does not build a huge string first.
            if (keys.size() > JsonText::kQuotedLength) break;
        }
        return r.fail("unknown step kind (" + (keys.empty() ? std::string("no fields") : JsonText::cut(keys)) +
                      "); a step is one of tap, wait, waitScene, expectText, expectKey, expectTruck");
    }
    // Optional: without it the step keeps the time-out that ScriptStep starts with. A wait step
    // passes this line with a timeout but is refused in its branch, which does not list that
    // field.
    if (json.contains("timeout") && !r.seconds("timeout", step.timeout)) return false;

    if (kind == "tap") {
        ScriptStep::Tap tap;
        if (!r.string("tap", tap.path) || !r.onlyFields({"tap", "timeout"})) return false;
        step.action = tap;
    } else if (kind == "wait") {
        ScriptStep::Wait wait;
        if (!r.seconds("wait", wait.seconds) || !r.onlyFields({"wait"})) return false;
        step.action = wait;
    } else if (kind == "waitScene") {
        ScriptStep::WaitScene w;
        if (!r.integer(json["waitScene"], "\"waitScene\" (a build index)", w.buildIndex) ||
            !r.onlyFields({"waitScene", "timeout"}))
            return false;
        if (w.buildIndex < 0) return r.fail("\"waitScene\" must be a build index, 0 or more");
        step.action = w;
    } else if (kind == "expectText") {
        ScriptStep::ExpectText e;
        if (!r.string("expectText", e.path) || !r.onlyFields({"expectText", "text", "timeout"})) return false;
        // Read by hand and not through string(), because an empty text is a valid expectation here
        // while an empty path is not.
        if (!json.contains("text")) return r.fail("needs \"text\" (the exact text expected)");
        if (!json["text"].is_string()) return r.fail("\"text\" must be a string");
        e.text = json["text"].get<std::string>();
        if (!r.shortText("text", e.text)) return false;
        step.action = e;
    } else if (kind == "expectKey") {
        ScriptStep::ExpectKey e;
        if (!r.string("expectKey", e.key) || !r.onlyFields({"expectKey", "int", "float", "string", "timeout"}))
            return false;
        // Counts how many of the three fields are present, so both none and two are refused. The
        // one given fixes the type held in the value, and with it the getter that reads the
        // profile later.
        const int types = static_cast<int>(json.contains("int")) + static_cast<int>(json.contains("float")) +
                          static_cast<int>(json.contains("string"));
        if (types != 1) return r.fail("needs exactly one of \"int\", \"float\" or \"string\" with the value expected");
        if (json.contains("int")) {
            int v = 0;
            if (!r.integer(json["int"], "\"int\"", v)) return false;
            e.value = v;
        } else if (json.contains("float")) {
            if (!json["float"].is_number()) return r.fail("\"float\" must be a number");
            const double v = json["float"].get<double>();
            // Tested as a double before narrowing, as 1e39 does not fit a float, whose largest
            // value is about 3.4e38. The negated form also turns away NaN, for which every
            // comparison is false.
            if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
                return r.fail("\"float\" is " + JsonText::shown(json["float"]) + ", too large a number");
            e.value = static_cast<float>(v);
        } else {
            if (!json["string"].is_string()) return r.fail("\"string\" must be a string");
            e.value = json["string"].get<std::string>();
            if (!r.shortText("string", std::get<std::string>(e.value))) return false;
        }
        step.action = e;
    } else {
        ScriptStep::ExpectTruck e;
        const Json& truck = json["expectTruck"];
        if (!truck.is_object()) return r.fail("\"expectTruck\" must be an object {\"template\": N, \"paint\": P}");
        if (!r.onlyFields({"expectTruck", "timeout"})) return false;
        // The inner object needs its own loop, because onlyFields looks at the names of the step
        // itself.
        for (const auto& [name, value] : truck.items())
            if (name != "template" && name != "paint") return r.fail("unknown field " + inQuotes(name) + " in \"expectTruck\"");
        if (!truck.contains("template")) return r.fail("\"expectTruck\" needs \"template\" (the truck number)");
        if (!truck.contains("paint")) return r.fail("\"expectTruck\" needs \"paint\" (the paint number)");
        if (!r.integer(truck["template"], "\"template\"", e.truckTemplate) || !r.integer(truck["paint"], "\"paint\"", e.paint))
            return false;
        // expectTruck checks just the upper bound before it indexes with these numbers. A -1 let
        // through here would become an enormous index there.
        if (e.truckTemplate < 0 || e.paint < 0) return r.fail("\"template\" and \"paint\" must be 0 or more");
        step.action = e;
    }
    return true;
}

}  // namespace

// std::visit needs an overload for each alternative, so a new kind of step does not compile until
// it is described here. The text ends up in the log, for example "wait 2.5 s".
std::string ScriptStep::describe() const {
    struct Describe {
        std::string operator()(const Tap& t) const { return "tap " + t.path; }
        std::string operator()(const Wait& w) const { return "wait " + number(w.seconds) + " s"; }
        std::string operator()(const WaitScene& w) const { return "waitScene " + std::to_string(w.buildIndex); }
        std::string operator()(const ExpectText& e) const { return "expectText " + e.path + " " + inQuotes(e.text); }
        std::string operator()(const ExpectKey& e) const {
            struct Value {
                std::string operator()(int v) const { return "int " + std::to_string(v); }
                std::string operator()(float v) const { return "float " + number(static_cast<double>(v)); }
                std::string operator()(const std::string& v) const { return "string " + inQuotes(v); }
            };
            return "expectKey " + e.key + " " + std::visit(Value{}, e.value);
        }
        std::string operator()(const ExpectTruck& e) const {
            return "expectTruck template " + std::to_string(e.truckTemplate) + " paint " + std::to_string(e.paint);
        }
    };
    return std::visit(Describe{}, action);
}

ParsedScript PlayerScript::load(const std::string& file) {
    std::string text;
    if (std::string error = JsonText::readFile(file, text); !error.empty())
        return ParsedScript{{}, file + ": cannot be read (" + error + ")"};
    return parse(text, file);
}

// Turns exceptions from parsing into an error result, so a caller tests the error text and needs
// no catch of its own.
ParsedScript PlayerScript::parse(const std::string& text, const std::string& file) {
    try {
        return parseDocument(JsonText::parse(text), file);
    } catch (const JsonText::Error& e) {
        return ParsedScript{{}, file + ": " + e.what()};
    } catch (const std::exception& e) {
        // The JSON library's own exceptions, or no memory: one line like any other mistake.
        return ParsedScript{{}, file + ": " + JsonText::plain(e)};
    }
}

// Gives back either steps and an empty error, or an error and no steps.
ParsedScript PlayerScript::parseDocument(const nlohmann::json& json, const std::string& file) {
    ParsedScript out;
    if (!json.is_object() || !json.contains("steps") || !json["steps"].is_array()) {
        out.error = file + ": needs {\"steps\": [ ... ]}";
        return out;
    }
    for (const auto& [name, value] : json.items())
        if (name != "steps") {
            out.error = file + ": unknown field " + inQuotes(name) + " (a script has only \"steps\")";
            return out;
        }
    const Json& steps = json["steps"];
    if (steps.empty()) {
        out.error = file + ": \"steps\" is empty";
        return out;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ScriptStep step;
        // Counted from 1, so the first entry is "step 1", the same numbering the log uses while
        // playing.
        StepReader reader{steps[i], out.error, file + ": step " + std::to_string(i + 1)};
        if (!readStep(steps[i], reader, step)) {
            // Drops the steps already read, so a script with a mistake near its end is not played
            // up to that point.
            out.steps.clear();
            return out;
        }
        out.steps.push_back(std::move(step));
    }
    return out;
}

// --- playing --------------------------------------------------------------------------------

PlayerScript::PlayerScript(Runtime& runtime, std::vector<ScriptStep> steps)
    : runtime_(runtime), steps_(std::move(steps)) {}

void PlayerScript::log(const std::string& line) { runtime_.log().write("script: " + line); }

// Leaves next_ where it is, so the step that failed stays the current one and its number in the
// log is right.
void PlayerScript::fail(const std::string& why) {
    failure_ = why;
    log("failed at step " + std::to_string(next_ + 1) + ": " + why);
}

// Finishes at most one step per call. Three expectations that already hold therefore take three
// frames, and each step starts its clocks on its own first frame.
void PlayerScript::frame() {
    if (failed() || next_ >= steps_.size()) return;
    const ScriptStep& step = steps_[next_];
    if (!started_) {
        started_ = true;
        // The unscaled clock: a paused game (time scale 0) must still time out.
        startedAt_ = runtime_.time().realtimeSinceStartup();
        // Game time, taken beside the real time because wait steps are measured on it and not on
        // the clock of the time-out.
        startedGame_ = runtime_.time().time();
        // These two belong to a tap. If the press point of an earlier tap stayed set, the next tap
        // would lift the finger at the old place and report done without pressing.
        lastPoint_.reset();
        pressedAt_.reset();
    }
    // A failed step also reports Waiting. It is the test at the top of frame() that stops the
    // script on the next call.
    if (play(step) == Progress::Waiting) return;
    log("step " + std::to_string(next_ + 1) + " " + step.describe() + " done");
    ++next_;
    started_ = false;
}

// The time-out is worked out once and passed on. The routines test their condition before they
// look at it, so a condition met on the very frame the time runs out still passes. A wait step
// ignores it.
PlayerScript::Progress PlayerScript::play(const ScriptStep& step) {
    const bool timedOut = runtime_.time().realtimeSinceStartup() - startedAt_ >= step.timeout;
    if (const auto* t = std::get_if<ScriptStep::Tap>(&step.action)) return tap(*t, timedOut);
    if (const auto* w = std::get_if<ScriptStep::Wait>(&step.action))
        return runtime_.time().time() - startedGame_ >= w->seconds ? Progress::Done : Progress::Waiting;
    if (const auto* w = std::get_if<ScriptStep::WaitScene>(&step.action)) {
        const Scene* scene = runtime_.scene();
        if (scene && scene->buildIndex() == w->buildIndex) return Progress::Done;
        if (timedOut)
            fail("scene " + std::to_string(w->buildIndex) + " did not come within " + number(step.timeout) + " s (" +
                 sceneName(scene) + " is running)");
        return Progress::Waiting;
    }
    if (const auto* e = std::get_if<ScriptStep::ExpectText>(&step.action)) return expectText(*e, timedOut);
    if (const auto* e = std::get_if<ScriptStep::ExpectKey>(&step.action)) return expectKey(*e, timedOut);
    // std::get throws if the step holds another kind, so a new kind must be handled above this
    // line.
    return expectTruck(std::get<ScriptStep::ExpectTruck>(step.action), timedOut);
}

// Gives the first reason a player could not tap the object, or an empty string if there is none.
// The tests build on each other: existence, visibility, being a control, layout, screen bounds,
// and last what lies on top. The point in "at" can be relied on when the result is empty.
std::string PlayerScript::untappable(const GameObject* object, const std::string& path, glm::vec2& at) const {
    const Scene* scene = runtime_.scene();
    if (!scene) return "no scene is running";
    if (!object) return "there is no " + path + " in " + sceneName(scene);
    if (!object->activeInHierarchy()) {
        // Name the object that hides it, which is usually a closed panel.
        const GameObject* hidden = object;
        // Keeps overwriting on the way up, so the outermost inactive object is named. With an
        // inactive panel inside an inactive menu, the message points to the menu, which has to
        // open first.
        for (const Transform* t = &object->transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) hidden = &t->gameObject();
        return path + " is hidden (" + (hidden == object ? "it is" : hidden->path() + " is") + " not active)";
    }
    const auto* control = object->getComponent<Selectable>();
    if (!control) return path + " is not a button (it has no Selectable)";
    if (!control->isInteractable()) return path + " is not interactable";
    const auto* rect = object->getComponent<RectTransform>();
    const Canvas* canvas = Canvas::of(*object);
    if (!rect || !canvas) return path + " is not laid out in a canvas";
    at = canvas->canvasToScreen(rect->canvasRect().center());
    const glm::vec2 screen = canvas->screenSize();
    // The far edges are outside: on a screen 1920 wide, x may run from 0 to just below 1920.
    if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y)
        return path + " is off the screen, its centre at " + point(at);
    const EventSystem* events = EventSystem::find(*scene);
    if (!events) return sceneName(scene) + " has no EventSystem to take a tap";
    // Asks the interface what a pointer at this spot would hit, so a panel lying over the button
    // is noticed although the button itself is active and interactable.
    const EventSystem::Hit hit = events->raycast(at);
    if (!hit.graphic) return "nothing takes the pointer at the centre of " + path + " " + point(at);
    const GameObject& top = hit.graphic->gameObject();
    if (!isWithin(top, *object)) return path + " is covered by " + top.path() + " at " + point(at);
    return {};
}

// Takes at least three frames: the first notes the button's centre, the second finds it unmoved
// and presses, the third lifts the finger. Anything that makes the button untappable before the
// press starts the count again.
PlayerScript::Progress PlayerScript::tap(const ScriptStep::Tap& tap, bool timedOut) {
    Input* input = runtime_.services().find<Input>();
    if (!input) {
        fail("there is no input to tap with");
        return Progress::Waiting;
    }
    // Comes before the lookup on purpose: a finger that is down must come up, even if the press
    // has hidden or removed the button.
    if (pressedAt_) {
        // The finger went down last frame; it comes up at the same place, which makes a click.
        input->inject(PointerUp{kScriptFinger, *pressedAt_});
        return Progress::Done;
    }
    const Scene* scene = runtime_.scene();
    const GameObject* object = scene ? scene->findIncludingInactive(tap.path) : nullptr;
    glm::vec2 at{0.0f};
    const std::string why = untappable(object, tap.path, at);
    if (!why.empty()) {
        // Forgets the noted place, so a button that vanishes and returns must again hold still for
        // a frame.
        lastPoint_.reset();
        if (timedOut) fail(why);
        return Progress::Waiting;
    }
    // A centre that went from x = 100 to 100.4 counts as still and is pressed; one that went to
    // 103 does not, and 103 becomes the place to compare with next frame.
    if (!lastPoint_ || glm::length(*lastPoint_ - at) > kStillPixels) {
        lastPoint_ = at;
        if (timedOut) fail(tap.path + " is still moving, now at " + point(at));
        return Progress::Waiting;
    }
    input->inject(PointerDown{kScriptFinger, at});
    // Marks the finger as down, which makes the next call release it here. The step is not done
    // until then.
    pressedAt_ = at;
    return Progress::Waiting;
}

// The text must match exactly, capitals and spaces included, and must be showing: the right words
// in a closed panel do not count.
PlayerScript::Progress PlayerScript::expectText(const ScriptStep::ExpectText& e, bool timedOut) {
    const Scene* scene = runtime_.scene();
    const GameObject* object = scene ? scene->findIncludingInactive(e.path) : nullptr;
    const Text* text = object ? object->getComponent<Text>() : nullptr;
    if (text && object->activeInHierarchy() && text->text() == e.text) return Progress::Done;
    if (!timedOut) return Progress::Waiting;
    // Works through the possible causes in the order that keeps the pointers valid, since the
    // later messages read the text component.
    if (!object) fail("there is no " + e.path + " in " + sceneName(scene));
    else if (!text) fail(e.path + " has no Text");
    else if (!object->activeInHierarchy()) fail(e.path + " is hidden; it holds " + inQuotes(text->text()));
    else fail(e.path + " shows " + inQuotes(text->text()) + ", not " + inQuotes(e.text));
    return Progress::Waiting;
}

PlayerScript::Progress PlayerScript::expectKey(const ScriptStep::ExpectKey& e, bool timedOut) {
    KeyValueStore* store = runtime_.services().find<KeyValueStore>();
    if (!store) {
        fail("there is no profile store");
        return Progress::Waiting;
    }
    std::string shown;
    bool same = false;
    // Asked before any getter, so a key that was never stored is reported as absent and cannot
    // pass by way of a getter's fallback value.
    if (!store->has(e.key)) {
        shown = "not in the profile";
    } else if (const int* i = std::get_if<int>(&e.value)) {
        const int v = store->getInt(e.key);
        same = v == *i;
        shown = "int " + std::to_string(v);
    } else if (const float* f = std::get_if<float>(&e.value)) {
        const float v = store->getFloat(e.key);
        // The tolerance grows with the expected value but does not shrink below 0.0001: 5000 may
        // be off by 0.5, while 0.2 may be off by 0.0001.
        same = std::abs(v - *f) <= 1e-4f * std::max(1.0f, std::abs(*f));
        shown = "float " + number(static_cast<double>(v));
    } else {
        const std::string v = store->getString(e.key);
        same = v == std::get<std::string>(e.value);
        shown = "string " + inQuotes(v);
    }
    if (same) return Progress::Done;
    if (timedOut) fail(e.key + " is " + shown);
    return Progress::Waiting;
}

// Waits just for the truck to exist. Once it does, a mismatch fails at once without using up the
// time-out. The checks go from the template to the truck's own number to its paint, each relying
// on the one before.
PlayerScript::Progress PlayerScript::expectTruck(const ScriptStep::ExpectTruck& e, bool timedOut) {
    const Scene* scene = runtime_.scene();
    PlayerSpawner* spawner = scene ? findSpawner(*scene) : nullptr;
    GameObject* truck = spawner ? spawner->GetSpawnedTruck() : nullptr;
    if (!truck || truck->isDestroyed()) {
        if (timedOut)
            fail(spawner ? "the PlayerSpawner of " + sceneName(scene) + " made no truck"
                         : "no level with a PlayerSpawner came (" + sceneName(scene) + " is running)");
        return Progress::Waiting;
    }
    // The truck is there from the level's first frame on: what it is will not change any more.
    const std::string what = "the player's truck " + truck->path() + " in " + sceneName(scene);
    const auto templates = static_cast<int>(spawner->Trucks.size());
    // With three templates the valid numbers are 0 to 2, so 3 gives null. An empty slot gives null
    // too, and both are reported as a missing template.
    const ObjectTemplate* made =
        e.truckTemplate < templates ? spawner->Trucks[static_cast<std::size_t>(e.truckTemplate)] : nullptr;
    if (!made) {
        fail(sceneName(scene) + " has no truck template " + std::to_string(e.truckTemplate));
        return Progress::Waiting;
    }
    if (spawner->TruckID != e.truckTemplate) {
        fail(what + " was made from truck template " + std::to_string(spawner->TruckID) + ", not " +
             std::to_string(e.truckTemplate) + " (" + made->name() + ")");
        return Progress::Waiting;
    }
    const TruckPrefs* prefs = truck->getComponentInChildren<TruckPrefs>();
    if (!prefs) {
        fail(what + " has no TruckPrefs to show its paint");
        return Progress::Waiting;
    }
    // The number on the truck itself must agree with the spawner's as well, because the paints
    // compared below are taken from this component.
    if (prefs->TruckID != e.truckTemplate) {
        fail(what + " carries the look of truck " + std::to_string(prefs->TruckID) + ", not " +
             std::to_string(e.truckTemplate));
        return Progress::Waiting;
    }
    const auto paints = static_cast<int>(prefs->bodyColor.size());
    // A slot in the list may be empty, so a number within the count is not enough. The test also
    // guards the dereference in the colour comparison below.
    if (e.paint >= paints || !prefs->bodyColor[static_cast<std::size_t>(e.paint)]) {
        fail(what + " has no paint " + std::to_string(e.paint) + " (" + std::to_string(paints) + " paints)");
        return Progress::Waiting;
    }
    const std::shared_ptr<Material> body = prefs->truckBody ? prefs->truckBody->material(0) : nullptr;
    if (!body) {
        fail(what + " has no body material");
        return Progress::Waiting;
    }
    // Compares colours and not material pointers, so a body that carries its own copy of a paint's
    // material still matches. Two paints of the same colour cannot be told apart here.
    if (body->color() == prefs->bodyColor[static_cast<std::size_t>(e.paint)]->color()) return Progress::Done;
    std::string shows = "a colour of none of its paints";
    // Looks for the first paint with the body's colour, purely to make the message more useful.
    // The expected paint has already been ruled out.
    for (int p = 0; p < paints; ++p)
        if (const auto& m = prefs->bodyColor[static_cast<std::size_t>(p)]; m && m->color() == body->color()) {
            shows = "paint " + std::to_string(p);
            break;
        }
    fail(what + " shows " + shows + ", not paint " + std::to_string(e.paint));
    return Progress::Waiting;
}

}  // namespace bh
