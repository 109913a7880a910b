/*
 * Feeds broken scenes, templates and scene lists to the content loader and checks that each is
 * refused with one short message that says where the trouble is. The first table runs beside a
 * live scene: a good scene is loaded and ticking, the broken one is loaded asynchronously, and the
 * good one must go on undisturbed. The second table breaks build.json and checks what opening the
 * library returns. Single tests cover indices outside the list, an empty list, values at the ends
 * of their range, and ranges declared wrongly on a component type.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"

namespace bh::test {
namespace {

// One row of the scene table. The label becomes part of the test's name, so labels must still
// differ once their punctuation is dropped. The pieces in `mustSay` are searched for one by one,
// so a row doesn't check the order in which they appear in the message.
struct BrokenCase {
    const char* label;
    std::string scene;                          // scenes/Broken.json
    std::vector<std::string> mustSay;           // besides the file name
    std::map<std::string, std::string> extra{};  // more files under the root
};

// A one-object scene: {"objects": [{"name": "A", "components": [<component>]}]} plus B, which
// has a Wheel and nothing else, and Other with a Receiver and a Counter.
std::string sceneWith(const std::string& component) {
    // `component` is spliced in as raw text and is A's first component, which is why messages call
    // it components[0]. B is there as a target that exists but lacks what is asked of it, as in
    // "peer": "/B" for a Gauge. On Other both components have a Ping, so a binding that names no
    // component is ambiguous there, while SetInt is found on the Receiver without naming it.
    return R"({"objects": [{"name": "A", "components": [)" + component + R"(]},
        {"name": "B", "components": [{"type": "Wheel"}]},
        {"name": "Other", "components": [{"type": "Receiver"}, {"type": "Counter"}]}]})";
}
// The fields stay text all the way to the file. That lets a row hold what a parsed JSON value
// could not carry, such as 1e400 or the same key twice: gauge("\"count\": 1.5") gives {"type":
// "Gauge", "fields": {"count": 1.5}}.
std::string gauge(const std::string& fields) { return R"({"type": "Gauge", "fields": {)" + fields + "}}"; }
std::string click(const std::string& bindings) {
    // onClick passes no value, so an operation that takes one must be given an "arg" here. The
    // bindings go into an array, and a single one is reported as "binding 0".
    return R"({"type": "Button", "fields": {"onClick": [)" + bindings + "]}}";
}
std::string toggle(const std::string& bindings) {
    // onToggle carries a bool, so a binding without an "arg" is checked against that type: SetInt
    // is refused here because a bool is no int, not because a value is lacking.
    return R"({"type": "Button", "fields": {"onToggle": [)" + bindings + "]}}";
}

// A Hookup on A with every required reference given, but for what `fields` replaces (a key
// written twice would be refused for that alone).
std::string hookup(const std::string& fields) {
    // In this nested list the inner {"/B"} becomes a JSON array of one string, which is what
    // "targets" needs, while the outer pairs become an object's keys and values.
    nlohmann::json all = {{"target", "/B"}, {"wheel", "/B"}, {"prefab", "trucks/Truck"}, {"targets", {"/B"}}};
    // update() overwrites the keys that `fields` names and keeps the rest. With "wheel": null the
    // result still has target, prefab and targets set, so the missing wheel is the one thing left
    // to complain about. `fields` must be valid JSON once it is put in braces, or parse() throws
    // while the table is being made.
    if (!fields.empty()) all.update(nlohmann::json::parse("{" + fields + "}"));
    return nlohmann::json{{"type", "Hookup"}, {"fields", all}}.dump();
}
// The Hookup leaves out its required "wheel". That alone does not condemn the template, since an
// instance may supply it in an override: one row uses the template as it is and is refused for
// Hookup.wheel, another supplies the wheel but sets "target" to null and is refused for
// Hookup.target. Because the prefab names trucks/Truck, rows that use this template also write
// that file.
const std::string kHookupTemplate = R"({"object": {"name": "Rig", "children": [{"name": "Hub", "components": [{"type": "Wheel"}]}],
    "components": [{"type": "Hookup", "fields": {"target": "./Hub", "prefab": "trucks/Truck", "targets": ["./Hub"]}}]}})";

// The paths in the override rows are relative to the instance's root, so "Wheels/Front" reaches
// the one object here with a Wheel, while "Wheels/Rear" and "Wheels/Spare" find nothing.
const std::string kTruck = R"({"object": {"name": "Truck", "children": [
    {"name": "Wheels", "children": [{"name": "Front", "components": [{"type": "Wheel"}]}]}]}})";

// A value a megabyte long: a message quotes 80 characters of it.
const std::string kHuge(1 << 20, 'x');

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
// `levels` objects inside each other through "children", the innermost holding `leaf`.
std::string nested(int levels, const std::string& leaf) {
    // Each level adds two to the JSON depth, an object and its "children" array, but only one to
    // the depth of scene objects. nested(2, leaf) is N holding N holding the leaf. The reader's
    // limit counts the first kind of depth and the limit on nested objects counts the second, so a
    // row has to choose its number of levels with both in mind.
    return repeat(R"({"name": "N", "children": [)", levels) + leaf + repeat("]}", levels);
}
// Leaves two braces open, the one of "fields" and the one of the component, so whatever is
// appended has to end in "}}".
const std::string kAxle = R"({"type": "Axle", "fields": {)";

// Templates chain/T0 .. chain/T<n>, each holding an instance of the next.
std::map<std::string, std::string> templateChain(int n) {
    // With n = 2 this gives T0 holding T1, T1 holding T2, and T2 as a plain object that ends the
    // chain. There are n + 1 files in all, so the 40 used in the table make 41 files with no loop
    // among them, and what stops the load is the limit of 32 on how deep templates may name each
    // other.
    std::map<std::string, std::string> files;
    for (int i = 0; i < n; ++i)
        files["templates/chain/T" + std::to_string(i) + ".json"] =
            R"({"object": {"name": "T)" + std::to_string(i) + R"(", "children": [{"template": "chain/T)" +
            std::to_string(i + 1) + R"("}]}})";
    files["templates/chain/T" + std::to_string(n) + ".json"] = R"({"object": {"name": "End"}})";
    return files;
}

// The rows run from the file's outer shape inwards: syntax and keys, field values, references,
// templates and overrides, required references, event bindings, then numbers, nesting, repeated
// keys, ranges, zero scales and oversized text. A row writes the templates it depends on through
// `extra`. Without trucks/Truck.json, for example, a Hookup row could be refused for its prefab's
// missing file and never show the error it is about. A new row should have a single thing wrong,
// as the test expects a single message.
std::vector<BrokenCase> brokenCases() {
    // Columns count from 1, and a change to sceneWith() or gauge() shifts them. In the row with
    // 100000 arrays, 81 characters come before the first bracket and six objects and arrays are
    // already open, so the 257th opening is the 251st bracket: column 81 + 251 = 332. A number is
    // reported at its first character, a repeated key at its closing quote. The deep/D1 to D3
    // files reach a JSON depth of about 200 each, which the reader accepts, but joined they nest
    // about 300 objects, which is past 256.
    return {
        {"bad json", "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}", {"not valid JSON", "line 3, column"}},
        {"not a scene", "[1, 2]", {"expected a scene"}},
        {"unknown scene key", R"({"objets": []})", {"unknown key \"objets\""}},
        {"unknown object key", R"({"objects": [{"name": "A", "chidren": []}]})", {"/A", "unknown key \"chidren\""}},
        {"missing name", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
         {"/A/children[0]", "name: missing"}},
        {"slash in a name", R"({"objects": [{"name": "A/B"}]})", {"name: \"A/B\""}},
        {"overrides without a template", R"({"objects": [{"name": "A", "overrides": []}]})",
         {"/A", "unknown key \"overrides\""}},
        {"bad transform", R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         {"/A", "transform.position", "expected an array of 3 numbers"}},
        {"unknown transform key", R"({"objects": [{"name": "A", "transform": {"postion": [1, 2, 3]}}]})",
         {"/A", "transform", "\"postion\""}},
        {"bad layer", R"({"objects": [{"name": "A", "layer": "top"}]})", {"/A", "layer", "expected an int"}},
        {"unknown component type", sceneWith(R"({"type": "Gauje"})"), {"/A", "components[0]", "\"Gauje\""}},
        {"unknown component key", sceneWith(R"({"type": "Gauge", "feilds": {}})"), {"/A", "\"feilds\""}},
        {"unknown field", sceneWith(gauge(R"("levle": 1)")), {"/A", "Gauge.levle", "unknown field", "level"}},
        {"int got a string", sceneWith(gauge(R"("count": "x")")), {"/A", "Gauge.count", "expected an int, got \"x\""}},
        {"int got a fraction", sceneWith(gauge(R"("count": 1.5)")), {"/A", "Gauge.count", "expected an int, got 1.5"}},
        {"float got a string", sceneWith(gauge(R"("level": "x")")), {"/A", "Gauge.level", "expected a float, got \"x\""}},
        {"bool got a number", sceneWith(gauge(R"("flag": 1)")), {"/A", "Gauge.flag", "expected true or false, got 1"}},
        {"string got a number", sceneWith(gauge(R"("label": 3)")), {"/A", "Gauge.label", "expected a string, got 3"}},
        {"vec2 too long", sceneWith(gauge(R"("v2": [1, 2, 3])")), {"/A", "Gauge.v2", "array of 2 numbers"}},
        {"vec3 too short", sceneWith(gauge(R"("v3": [1, 2])")), {"/A", "Gauge.v3", "array of 3 numbers"}},
        {"vec4 not numbers", sceneWith(gauge(R"("v4": [1, 2, 3, "4"])")), {"/A", "Gauge.v4", "array of 4 numbers"}},
        {"colour out of range", sceneWith(gauge(R"("tint": [2, 0, 0])")), {"/A", "Gauge.tint", "expected a colour"}},
        {"colour bad hex", sceneWith(gauge(R"("tint": "#ff00zz")")), {"/A", "Gauge.tint", "expected a colour"}},
        {"unknown ease", sceneWith(gauge(R"("ease": "Bouncy")")), {"/A", "Gauge.ease", "easing curve", "\"Bouncy\""}},
        {"object ref not a string", sceneWith(gauge(R"("target": 5)")), {"/A", "Gauge.target", "a path string or null"}},
        {"object ref not a path", sceneWith(gauge(R"("target": "B")")), {"/A", "Gauge.target", "expected a path"}},
        {"object ref finds nothing", sceneWith(gauge(R"("target": "/Nowhere")")),
         {"/A", "Gauge.target", "\"/Nowhere\"", "no object"}},
        {"relative ref finds nothing", sceneWith(gauge(R"("target": "./B/Deeper")")),
         {"/A", "Gauge.target", "\"./B/Deeper\"", "no object"}},
        {"component ref to an object without one", sceneWith(gauge(R"("peer": "/B")")),
         {"/A", "Gauge.peer", "\"/B\"", "no component"}},
        {"array element of the wrong type", sceneWith(gauge(R"("levels": [1, "x"])")),
         {"/A", "Gauge.levels", "element 1", "expected a float"}},
        {"bool array element of the wrong type", sceneWith(gauge(R"("flags": [true, 0])")),
         {"/A", "Gauge.flags", "element 1", "true or false"}},
        {"reference array element finds nothing", sceneWith(gauge(R"("targets": ["/B", "/Nope"])")),
         {"/A", "Gauge.targets", "\"/Nope\""}},
        {"array got an object", sceneWith(gauge(R"("counts": {"a": 1})")), {"/A", "Gauge.counts", "expected an array"}},
        {"missing template in a field", sceneWith(gauge(R"("prefab": "trucks/Nope")")),
         {"/A", "Gauge.prefab", "templates/trucks/Nope.json", "no such file"}},
        {"bad template name", sceneWith(gauge(R"("prefab": "../Escape")")), {"/A", "Gauge.prefab", "not a template name"}},
        {"missing template object", R"({"objects": [{"template": "trucks/Nope", "name": "T"}]})",
         {"/T", "template \"trucks/Nope\"", "templates/trucks/Nope.json"}},
        {"broken template file", R"({"objects": [{"template": "bad/Bad", "name": "T"}]})",
         {"/T", "templates/bad/Bad.json", "/Bad", "Gauge.level", "expected a float"},
         {{"templates/bad/Bad.json", R"({"object": {"name": "Bad", "components": [{"type": "Gauge", "fields": {"level": "x"}}]}})"}}},
        {"template file without an object", R"({"objects": [{"template": "bad/Empty"}]})",
         {"templates/bad/Empty.json", "expected a template"}, {{"templates/bad/Empty.json", R"({"root": {}})"}}},
        {"templates containing each other", R"({"objects": [{"template": "loop/A"}]})",
         {"contain each other", "loop/A -> loop/B -> loop/A"},
         {{"templates/loop/A.json", R"({"object": {"name": "A", "children": [{"template": "loop/B"}]}})"},
          {"templates/loop/B.json", R"({"object": {"name": "B", "children": [{"template": "loop/A"}]}})"}}},
        {"template reference finds nothing", R"({"objects": [{"template": "bad/Looks", "name": "T"}]})",
         {"templates/bad/Looks.json", "/T", "Gauge.target", "\"./Mirror\""},
         {{"templates/bad/Looks.json", R"({"object": {"name": "Looks", "components": [{"type": "Gauge", "fields": {"target": "./Mirror"}}]}})"}}},
        {"override path finds nothing",
         R"({"objects": [{"template": "trucks/Truck", "name": "T", "overrides": [{"path": "Wheels/Rear", "component": "Wheel", "fields": {}}]}]})",
         {"/T", "overrides[0]", "\"Wheels/Rear\""}, {{"templates/trucks/Truck.json", kTruck}}},
        {"override component not on the object",
         R"({"objects": [{"template": "trucks/Truck", "name": "T", "overrides": [{"path": "Wheels/Front", "component": "Gauge", "fields": {}}]}]})",
         {"/T", "overrides[0]", "has no Gauge"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"override unknown field",
         R"({"objects": [{"template": "trucks/Truck", "name": "T", "overrides": [{"path": "Wheels/Front", "component": "Wheel", "fields": {"radus": 1}}]}]})",
         {"/T", "overrides[0]", "Wheel.radus", "unknown field"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"override wrong value",
         R"({"objects": [{"template": "trucks/Truck", "name": "T", "overrides": [{"path": "Wheels/Front", "component": "Wheel", "fields": {"radius": true}}]}]})",
         {"/T", "overrides[0]", "Wheel.radius", "expected a float"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"override of object keys on a path that finds nothing",
         R"({"objects": [{"template": "trucks/Truck", "name": "T", "overrides": [{"path": "Wheels/Spare", "transform": {"position": [0, 0, 1]}}]}]})",
         {"/T", "overrides[0]", "\"Wheels/Spare\""}, {{"templates/trucks/Truck.json", kTruck}}},
        {"override child without a name",
         R"({"objects": [{"template": "trucks/Truck", "name": "T", "overrides": [{"path": "Wheels", "children": [{"layer": 1}]}]}]})",
         {"/T", "overrides[0]", "children[0]", "name: missing"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"override wrong transform",
         R"({"objects": [{"template": "trucks/Truck", "name": "T", "overrides": [{"path": "Wheels", "transform": {"position": [0, 1]}}]}]})",
         {"/T", "overrides[0]", "transform.position"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"override with nothing to change",
         R"({"objects": [{"template": "trucks/Truck", "name": "T", "overrides": [{"path": "Wheels"}]}]})",
         {"/T", "overrides[0]", "component"}, {{"templates/trucks/Truck.json", kTruck}}},
        // Required references: left out, null, or an empty or holed array, in a scene or a
        // template; the message names the file that holds the component, the object and the field.
        {"required object reference left out",
         sceneWith(R"({"type": "Hookup", "fields": {"wheel": "/B", "prefab": "trucks/Truck", "targets": ["/B"]}})"),
         {"/A", "Hookup.target", "required object reference, but not set"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"required component reference null", sceneWith(hookup(R"("wheel": null)")),
         {"/A", "Hookup.wheel", "required component reference"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"required template null", sceneWith(hookup(R"("prefab": null)")),
         {"/A", "Hookup.prefab", "required template name"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"required array empty", sceneWith(hookup(R"("targets": [])")),
         {"/A", "Hookup.targets", "required array of object reference"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"required array with a null element", sceneWith(hookup(R"("targets": ["/B", null])")),
         {"/A", "Hookup.targets", "required"}, {{"templates/trucks/Truck.json", kTruck}}},
        {"required reference a template leaves to its scene, not given there",
         R"({"objects": [{"template": "rigs/Rig", "name": "R"}]})",
         {"templates/rigs/Rig.json", "/R", "Hookup.wheel", "required component reference"},
         {{"templates/rigs/Rig.json", kHookupTemplate}, {"templates/trucks/Truck.json", kTruck}}},
        {"required reference an override sets to null",
         R"({"objects": [{"template": "rigs/Rig", "name": "R", "overrides": [{"path": "", "component": "Hookup", "fields": {"wheel": "./Hub", "target": null}}]}]})",
         {"/R", "Hookup.target", "required object reference"},
         {{"templates/rigs/Rig.json", kHookupTemplate}, {"templates/trucks/Truck.json", kTruck}}},
        {"event not an array", sceneWith(R"({"type": "Button", "fields": {"onClick": "Ping"}})"),
         {"/A", "Button.onClick", "an array of bindings"}},
        {"binding unknown key", sceneWith(click(R"({"target": "/Other", "component": "Receiver", "cal": "Ping"})")),
         {"/A", "Button.onClick", "binding 0", "\"cal\""}},
        {"binding without target", sceneWith(click(R"({"call": "Ping"})")), {"/A", "Button.onClick", "\"target\""}},
        {"binding unknown component", sceneWith(click(R"({"target": "/Other", "component": "Reciever", "call": "Ping"})")),
         {"/A", "Button.onClick", "unknown component type \"Reciever\""}},
        {"binding unknown operation", sceneWith(click(R"({"target": "/Other", "component": "Receiver", "call": "Pong"})")),
         {"/A", "Button.onClick", "Receiver has no operation \"Pong\""}},
        {"binding operation nobody has", sceneWith(click(R"({"target": "/Other", "call": "Pong"})")),
         {"/A", "Button.onClick", "no component type has an operation \"Pong\""}},
        {"binding operation not on the target", sceneWith(click(R"({"target": "/B", "call": "Ping"})")),
         {"/A", "Button.onClick", "\"/B\"", "no component of the target has an operation \"Ping\""}},
        {"binding target without the component", sceneWith(click(R"({"target": "/B", "component": "Receiver", "call": "Ping"})")),
         {"/A", "Button.onClick", "the target has no Receiver"}},
        {"binding target finds nothing", sceneWith(click(R"({"target": "/Gone", "call": "Ping"})")),
         {"/A", "Button.onClick", "binding 0", "\"/Gone\"", "no object"}},
        {"binding ambiguous", sceneWith(click(R"({"target": "/Other", "call": "Ping"})")),
         {"/A", "Button.onClick", "ambiguous", "Receiver", "Counter"}},
        {"int op with a fraction", sceneWith(click(R"({"target": "/Other", "call": "SetInt", "arg": 1.5})")),
         {"/A", "Button.onClick", "Receiver.SetInt takes an int", "1.5"}},
        {"float op with a bool", sceneWith(click(R"({"target": "/Other", "call": "SetFloat", "arg": true})")),
         {"/A", "Button.onClick", "Receiver.SetFloat takes a float"}},
        {"bool op with a number", sceneWith(click(R"({"target": "/Other", "component": "Receiver", "call": "SetBool", "arg": 1})")),
         {"/A", "Button.onClick", "Receiver.SetBool takes a bool"}},
        {"no-argument op given one", sceneWith(click(R"({"target": "/Other", "component": "Receiver", "call": "Ping", "arg": 1})")),
         {"/A", "Button.onClick", "Receiver.Ping takes no argument"}},
        {"int op without an arg on a plain event", sceneWith(click(R"({"target": "/Other", "call": "SetInt"})")),
         {"/A", "Button.onClick", "Receiver.SetInt takes an int", "\"arg\""}},
        {"int op fed a bool event", sceneWith(toggle(R"({"target": "/Other", "call": "SetInt"})")),
         {"/A", "Button.onToggle", "takes an int", "the event carries a bool"}},

        // Numbers past what the file's reader or the field can hold.
        {"a number too large for a double", sceneWith(gauge(R"("level": 1e400)")),
         {"line 1, column", "objects[0].components[0].fields.level: the number 1e400 is too large"}},
        {"a negative number too large", "{\n\"objects\": [{\"name\": \"A\", \"transform\": {\"position\": [0, -2e308, 0]}}]}",
         {"line 2, column 57", "objects[0].transform.position[1]: the number -2e308 is too large"}},
        {"a 20-digit whole number in an int", sceneWith(gauge(R"("count": 12345678901234567890)")),
         {"/A", "Gauge.count", "expected an int, got 12345678901234567890"}},
        {"a 21-digit whole number in an int", sceneWith(gauge(R"("count": -123456789012345678901)")),
         {"/A", "Gauge.count", "expected an int, got -1.2345678901234568e+20"}},
        {"a float field past a float", sceneWith(gauge(R"("level": 1e300)")), {"/A", "Gauge.level", "expected a float"}},
        {"a bound int argument past an int", sceneWith(click(R"({"target": "/Other", "call": "SetInt", "arg": 4294967296})")),
         {"/A", "Button.onClick", "Receiver.SetInt takes an int", "4294967296"}},
        // Nesting: refused while reading, before anything walks into it.
        {"arrays nested 100000 deep in a field", sceneWith(gauge("\"levels\": " + repeat("[", 100000) + repeat("]", 100000))),
         {"line 1, column 332: nested deeper than 256 arrays and objects"}},
        {"objects nested 100000 deep", "{\"objects\": [" + nested(100000, R"({"name": "Leaf"})") + "]}",
         {"line 1, column", "nested deeper than 256"}},
        {"arrays nested 257 deep", "{\"objects\": []," + repeat("[", 255) + repeat("]", 255) + "}",
         {"not valid JSON"}},
        {"templates inside templates past 256 objects deep", R"({"objects": [{"template": "deep/D1"}]})",
         {"template \"deep/D1\"", "objects nest deeper than 256"},
         {{"templates/deep/D1.json", R"({"object": )" + nested(100, R"({"template": "deep/D2"})") + "}"},
          {"templates/deep/D2.json", R"({"object": )" + nested(100, R"({"template": "deep/D3"})") + "}"},
          {"templates/deep/D3.json", R"({"object": )" + nested(100, R"({"name": "Leaf"})") + "}"}}},
        {"templates naming each other 40 deep", R"({"objects": [{"template": "chain/T0"}]})",
         {"templates name each other more than 32 deep, from \"chain/T0\""}, templateChain(40)},
        // A key given twice takes neither value.
        {"an object key given twice", R"({"objects": [{"name": "A", "name": "B"}]})",
         {"line 1, column 33: objects[0].name: the key is given twice"}},
        {"a field given twice", sceneWith(gauge(R"("level": 1, "level": 2)")),
         {"objects[0].components[0].fields.level: the key is given twice"}},
        {"a scene key given twice", "{\"objects\": [],\n \"objects\": []}", {"line 2, column 10", "objects: the key is given twice"}},
        {"a key given twice in a template", R"({"objects": [{"template": "bad/Twice", "name": "T"}]})",
         {"/T", "templates/bad/Twice.json", "object.components[0].type: the key is given twice"},
         {{"templates/bad/Twice.json", R"({"object": {"name": "Twice", "components": [{"type": "Gauge", "type": "Wheel"}]}})"}}},
        {"a number too large in a template", R"({"objects": [{"template": "bad/Huge", "name": "T"}]})",
         {"/T", "templates/bad/Huge.json", "object.components[0].fields.radius: the number 9e999 is too large"},
         {{"templates/bad/Huge.json", R"({"object": {"name": "Huge", "components": [{"type": "Wheel", "fields": {"radius": 9e999}}]}})"}}},
        {"a template nested 100000 deep", R"({"objects": [{"template": "bad/Deep", "name": "T"}]})",
         {"/T", "templates/bad/Deep.json", "nested deeper than 256"},
         {{"templates/bad/Deep.json", R"({"object": )" + nested(100000, R"({"name": "Leaf"})") + "}"}}},
        // Fields that declare their range.
        {"a ranged float below it", sceneWith(kAxle + R"("radius": 0}})"), {"/A", "Axle.radius: 0 is outside 0.05..3"}},
        {"a ranged float negative", sceneWith(kAxle + R"("radius": -1}})"), {"/A", "Axle.radius: -1 is outside 0.05..3"}},
        {"a ranged float far above it", sceneWith(kAxle + R"("radius": 1e30}})"), {"/A", "Axle.radius: 1e+30 is outside 0.05..3"}},
        {"a ranged int above it", sceneWith(kAxle + R"("gears": 17}})"), {"/A", "Axle.gears: 17 is outside 1..16"}},
        {"a ranged array element", sceneWith(kAxle + R"("ratios": [3.5, 0]}})"),
         {"/A", "Axle.ratios: element 1: 0 is outside 0.1..100"}},
        {"a ranged field in an override",
         R"({"objects": [{"template": "rigs/Axled", "name": "R", "overrides": [{"path": "", "component": "Axle", "fields": {"radius": 7}}]}]})",
         {"/R", "overrides[0]", "Axle.radius: 7 is outside 0.05..3"},
         {{"templates/rigs/Axled.json", R"({"object": {"name": "Axled", "components": [{"type": "Axle"}]}})"}}},
        {"a ranged field out of it in a template", R"({"objects": [{"template": "rigs/Heavy", "name": "R"}]})",
         {"/R", "templates/rigs/Heavy.json", "/Heavy", "Axle.gears: 0 is outside 1..16"},
         {{"templates/rigs/Heavy.json", R"({"object": {"name": "Heavy", "components": [{"type": "Axle", "fields": {"gears": 0}}]}})"}}},
        // A zero scale leaves what is sized by it without size.
        {"a zero scale above a collider",
         R"({"objects": [{"name": "Rig", "transform": {"scale": [1, 0, 1]}, "children": [{"name": "Hub", "components": [{"type": "Bumper"}]}]}]})",
         {"/Rig", "transform.scale: y is 0", "leaves the Bumper of /Rig/Hub without size"}},
        {"a zero scale on a collider in a template", R"({"objects": [{"template": "rigs/Flat", "name": "F"}]})",
         {"templates/rigs/Flat.json", "/Flat", "transform.scale: z is 0", "Bumper of /Flat"},
         {{"templates/rigs/Flat.json", R"({"object": {"name": "Flat", "transform": {"scale": [1, 1, 0]}, "components": [{"type": "Bumper"}]}})"}}},
        {"a zero scale laid on a template's collider", R"({"objects": [{"template": "rigs/Solid", "name": "S", "transform": {"scale": [0, 1, 1]}}]})",
         {"/S", "transform.scale: x is 0", "Bumper of /S/Body"},
         {{"templates/rigs/Solid.json", R"({"object": {"name": "Solid", "children": [{"name": "Body", "components": [{"type": "Bumper"}]}]}})"}}},
        // Values a megabyte long are quoted cut.
        {"a name a megabyte long", R"({"objects": [{"name": ")" + kHuge + R"("}]})",
         {"objects[0]", "name: \"xxxxxxxx", "x…\" is longer than 200 characters"}},
        {"an unknown key a megabyte long", R"({"objects": [{"name": "A", ")" + kHuge + R"(": 1}]})", {"/A", "unknown key \"xxxx", "x…\""}},
        {"a component type a megabyte long", sceneWith(R"({"type": ")" + kHuge + R"("})"), {"/A", "unknown component type \"xxx", "x…\""}},
        {"a field name a megabyte long", sceneWith(gauge("\"" + kHuge + "\": 1")), {"/A", "Gauge.xxxx", "x…: unknown field"}},
        {"a string a megabyte long for an int", sceneWith(gauge("\"count\": \"" + kHuge + "\"")),
         {"/A", "Gauge.count: expected an int, got \"xxx", "x…"}},
        {"a reference a megabyte long", sceneWith(gauge("\"target\": \"/" + kHuge + "\"")), {"/A", "Gauge.target: \"/xxx", "x…\": no object"}},
        {"a template name a megabyte long", R"({"objects": [{"template": ")" + kHuge + R"("}]})", {"template \"xxx", "not a template name"}},
    };
}

// Joins the content fixture with a test parameter, so each row runs in a fixture object of its
// own.
class BrokenContent : public ContentFixture, public ::testing::WithParamInterface<BrokenCase> {};

// The order matters: the good scene must be current and have run a frame before the broken load
// starts, or there would be nothing to show that a failed load leaves the current scene alone.
TEST_P(BrokenContent, IsRejectedWithOneMessageAndTheCurrentSceneKeepsRunning) {
    const BrokenCase& c = GetParam();
    write("scenes/Current.json", R"({"name": "Current", "objects": [{"name": "Keeper", "components": [{"type": "Ticker"}]}]})");
    write("scenes/Broken.json", c.scene);
    for (const auto& [file, text] : c.extra) write(file, text);
    // The order of this list sets the build indices: 0 is the good scene and 1 the broken one. The
    // files are written first because opening a list reports an entry whose file is missing.
    openWith({"scenes/Current.json", "scenes/Broken.json"});
    ASSERT_EQ(runtime.loadSceneNow(0), "");
    frame();
    // Points into the current scene and is read again after the failed load, so it relies on that
    // scene not having been replaced.
    const Ticker* ticker = runtime.scene()->find("/Keeper")->getComponent<Ticker>();
    ASSERT_NE(ticker, nullptr);
    // Taken after the first frame, so that the later comparison counts only updates made during
    // and after the broken load.
    const int before = ticker->updates;

    auto load = runtime.loadSceneAsync(1);
    frameUntilSettled(*load);
    // These frames run after the load has settled. They give a late switch of scenes, a second log
    // message or a stray wake-up from the broken scene the chance to show itself in the checks
    // below.
    for (int i = 0; i < 3; ++i) frame();

    // Fatal, since the checks below read the error text and mean little if the load went through.
    ASSERT_TRUE(load->failed());
    // Failed and done are separate outcomes: a load that failed doesn't report itself as done, so
    // code that waits on isDone() alone would wait forever.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(runtime.scene()->name(), "Current");
    // The three frames above account for three updates, so going past before + 3 also asks for at
    // least one update while the load was under way. With `before` at 1, the count has to reach 5
    // or more.
    EXPECT_GT(ticker->updates, before + 3);
    const std::string& error = load->error();
    // The scene file is named in the message even when the fault lies in a template it uses; rows
    // of that kind list the template's path in `mustSay` as well.
    EXPECT_NE(error.find("scenes/Broken.json"), std::string::npos) << error;
    for (const std::string& part : c.mustSay) EXPECT_NE(error.find(part), std::string::npos) << "missing [" << part << "] in: " << error;
    // One message is one line. The row with bad JSON spreads its text over several lines, so a
    // message that quoted that text as it stands would be caught here.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The longest inputs hold 1 << 20 = 1048576 characters, so a message that quoted one of them
    // whole would be far over this limit.
    EXPECT_LT(error.size(), 600u) << "a message quotes its values cut";
    // The log got exactly this one message, and nothing of the broken scene woke up.
    ASSERT_EQ(runtime.log().lines().size(), 1u);
    // The size check above is fatal, which keeps this index in range. The text in the log and the
    // text in load->error() must be the same, character for character.
    EXPECT_EQ(runtime.log().lines()[0], error);
}

// The third argument names the tests by label instead of by position, so adding a row in the
// middle leaves the names of the others as they were.
INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(brokenCases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name and refuses duplicates. Spaces become underscores
                             // and the other characters are dropped: "no-argument op given one"
                             // turns into "noargument_op_given_one". The cast to unsigned char is
                             // needed because isalnum() is undefined for negative values, which a
                             // plain char can hold.
                             std::string name;
                             for (const char* ch = p.param.label; *ch; ++ch)
                                 if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                                 else if (*ch == ' ') name += '_';
                             return name;
                         });

// With one scene in the list, 0 is the only valid index. The test tries one below it, the first
// one past the end and one further out. The asynchronous path reports the fault through the load
// object, the immediate one through the string it returns.
TEST_F(ContentFixture, ABuildIndexOutsideTheListFailsTheLoad) {
    write("scenes/Only.json", R"({"objects": []})");
    openWith({"scenes/Only.json"});
    ASSERT_EQ(runtime.loadSceneNow(0), "");
    for (int index : {-1, 1, 7}) {
        auto load = runtime.loadSceneAsync(index);
        // An index out of range doesn't make loadSceneAsync() throw or return null. The caller
        // gets a load object like any other and learns of the failure from it.
        frameUntilSettled(*load);
        ASSERT_TRUE(load->failed());
        EXPECT_NE(load->error().find("build.json: build index " + std::to_string(index)), std::string::npos)
            << load->error();
    }
    EXPECT_NE(runtime.loadSceneNow(3).find("out of range (1 scenes)"), std::string::npos);
    // The file gives no "name", so the scene goes by its file's name. That it is still current
    // shows that none of the four refused loads replaced it.
    EXPECT_EQ(runtime.scene()->name(), "Only");
}

// One row of the build.json table. Unlike a scene row it has a single expected piece, because the
// test itself checks that the file is named.
struct BuildListCase {
    const char* label;
    std::optional<std::string> text;  // none: no build.json at all
    const char* mustSay;
};

class BrokenBuildList : public ContentFixture, public ::testing::WithParamInterface<BuildListCase> {};

// The library is opened directly here, since the error comes from reading the list, before there
// is a scene to load.
TEST_P(BrokenBuildList, IsAClearError) {
    write("scenes/A.json", R"({"objects": []})");
    // A valid scene placed beside the content root. The row that points to it can then be refused
    // only for leaving the folder, not because the file isn't there.
    write("../bh-outside-the-content.json", R"({"objects": []})");
    // For the row without a text nothing is written, so open() meets a folder that has no
    // build.json.
    if (GetParam().text) write("build.json", *GetParam().text);
    const std::string error = library->open();
    EXPECT_NE(error.find("build.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mustSay), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_LT(error.size(), 400u) << "a message quotes its values cut";
    // Holds also for rows whose first entry is fine, such as the one that lists scenes/A.json and
    // then a missing scenes/B.json: one bad entry rejects the whole list, and no valid part of it
    // is kept.
    EXPECT_EQ(library->sceneCount(), 0);
    // The game then says it has nothing to load; nothing was half read.
    EXPECT_NE(runtime.loadSceneNow(0).find("no scene list is loaded"), std::string::npos);
    // The file lies outside the root, so the test removes it itself. The checks above are all
    // EXPECT and don't end the test, which means this line is reached even when one of them fails.
    std::filesystem::remove(root.parent_path() / "bh-outside-the-content.json");
}

// The path rows show that entries are compared after tidying, as scenes/./A.json counts as a
// repeat of scenes/A.json, and that ".." is refused even in scenes/../scenes/A.json, which ends at
// a file that exists. In the row nested 100000 deep, 11 characters come before the first bracket
// and one object is open, so the 257th opening is the 256th bracket: column 11 + 256 = 267.
INSTANTIATE_TEST_SUITE_P(Table, BrokenBuildList,
                         ::testing::Values(BuildListCase{"missing", std::nullopt, "no such file"},
                                           BuildListCase{"not json", "{\"scenes\": [", "not valid JSON: line 1"},
                                           BuildListCase{"not an object", "[\"scenes/A.json\"]", "expected {\"scenes\""},
                                           BuildListCase{"no scenes", "{}", "scenes: expected an array"},
                                           BuildListCase{"unknown key", R"({"scenes": [], "extra": 1})", "unknown key \"extra\""},
                                           BuildListCase{"not a string", R"({"scenes": [3]})", "scenes[0]"},
                                           BuildListCase{"missing scene", R"({"scenes": ["scenes/A.json", "scenes/B.json"]})",
                                                         "scenes[1]: \"scenes/B.json\": no such file"},
                                           BuildListCase{"listed twice", R"({"scenes": ["scenes/A.json", "scenes/./A.json"]})",
                                                         "listed twice"},
                                           BuildListCase{"a number too large", R"({"scenes": ["scenes/A.json", 1e400]})",
                                                         "line 1, column 30: scenes[1]: the number 1e400 is too large"},
                                           BuildListCase{"a 20-digit number", R"({"scenes": [12345678901234567890]})",
                                                         "scenes[0]: expected a scene file under the content root, got 12345678901234567890"},
                                           BuildListCase{"scenes given twice", "{\"scenes\": [\"scenes/A.json\"],\n \"scenes\": []}",
                                                         "line 2, column 9: scenes: the key is given twice"},
                                           BuildListCase{"nested 100000 deep",
                                                         "{\"scenes\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                                                         "line 1, column 267: nested deeper than 256"},
                                           BuildListCase{"an absolute path", R"({"scenes": ["scenes/A.json", "/etc/hostname"]})",
                                                         "scenes[1]: \"/etc/hostname\" is an absolute path"},
                                           BuildListCase{"a path out of the folder", R"({"scenes": ["../bh-outside-the-content.json"]})",
                                                         "scenes[0]: \"../bh-outside-the-content.json\" leaves the content folder"},
                                           BuildListCase{"a path that goes out and back", R"({"scenes": ["scenes/../scenes/A.json"]})",
                                                         "leaves the content folder"},
                                           BuildListCase{"an entry a megabyte long",
                                                         "{\"scenes\": [\"" + std::string(1 << 20, 'x') + "\"]}",
                                                         "scenes[0]: \"xxxxxxxx"}),
                         [](const ::testing::TestParamInfo<BuildListCase>& p) {
                             // The same rule as for the scene table: "a 20-digit number" becomes
                             // "a_20digit_number", and two labels that differ only in punctuation
                             // would clash.
                             std::string name;
                             for (const char* ch = p.param.label; *ch; ++ch)
                                 if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                                 else if (*ch == ' ') name += '_';
                             return name;
                         });

// An empty list is valid and opens without an error. Asking for scene 0 then says that the list is
// empty, which is a different message from the "no scene list is loaded" that follows a list that
// failed to open.
TEST_F(ContentFixture, AnEmptySceneListOpensAndSaysSoWhenAScenePastItIsAskedFor) {
    write("build.json", R"({"scenes": []})");
    ASSERT_EQ(library->open(), "");
    EXPECT_EQ(library->sceneCount(), 0);
    const std::string error = runtime.loadSceneNow(0);
    EXPECT_NE(error.find("build.json: build index 0 is not in the scene list (the list is empty)"), std::string::npos)
        << error;
}

// The accepting side of the range and zero-scale rows above. Both ends of a range belong to it:
// radius 3 in 0.05..3, gears 1 in 1..16, and ratios 0.1 and 100 in 0.1..100. Bar has a zero scale
// but only a Gauge, which isn't sized by it. Body does have a Bumper, and its x scale of 0.001 is
// small but not zero, so it passes too.
TEST_F(ContentFixture, ValuesAtTheEndsOfTheirRangeLoadAndAZeroScaleSizingNothingIsFine) {
    std::string error;
    // A bar that grows from nothing and a text that pops in are drawn at a scale of 0.
    auto scene = build(R"({"objects": [
        {"name": "A", "components": [{"type": "Axle", "fields": {"radius": 3, "gears": 1, "ratios": [0.1, 100]}}]},
        {"name": "Bar", "transform": {"scale": [0, 0.9, 1]}, "components": [{"type": "Gauge"}]},
        {"name": "Body", "transform": {"scale": [0.001, 2, 1]}, "components": [{"type": "Bumper"}]}]})",
                       error);
    // Fatal, because the lines below read through the scene; the streamed error says why the build
    // refused it.
    ASSERT_NE(scene, nullptr) << error;
    const Axle* axle = scene->find("/A")->getComponent<Axle>();
    EXPECT_EQ(axle->radius, 3.0f);
    EXPECT_EQ(axle->gears, 1);
    EXPECT_EQ(axle->ratios, (std::vector<float>{0.1f, 100.0f}));
}

// Puts a range on a string field, where numeric bounds have no meaning.
struct RangedLabel : Component {
    std::string label;
    static void describe(ComponentType<RangedLabel>& t) { t.field("label", &RangedLabel::label).range(0, 1); }
};
// The field's type is right for a range, but the bounds are the wrong way round: no value is both
// at least 1 and at most 0.
struct BackwardsRange : Component {
    float level = 0.0f;
    static void describe(ComponentType<BackwardsRange>& t) { t.field("level", &BackwardsRange::level).range(1, 0); }
};

// A bad declaration is a mistake in the program and not in the content, so it throws when the type
// is registered instead of turning into a load error later.
TEST(ComponentRegistry, ARangeFollowsAnIntOrFloatFieldAndRunsFromLowToHigh) {
    // A registry local to this test, so the two refused types can't end up among those that the
    // other tests use.
    ComponentRegistry registry;
    EXPECT_THROW(registry.add<RangedLabel>("RangedLabel"), std::logic_error);
    EXPECT_THROW(registry.add<BackwardsRange>("BackwardsRange"), std::logic_error);
}

}  // namespace
}  // namespace bh::test
