// The codecs of ComponentRegistry.h and the reading of event bindings.

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/JsonText.h"
#include "platform/content/ReferencePath.h"

namespace bh {

using nlohmann::json;

// Turns JSON values into typed field values and event bindings into callable operations. Each
// reader returns an empty string on success and otherwise a message saying what was expected and
// what stood there. Values that stand alone are converted at once. A path to a game object cannot
// be, so the GameObject codec and readBindings hand LoadContext::resolveLater a callback that
// receives the object, or null, and returns its own message. Bindings are therefore checked in two
// passes: first against the JSON and the registry, then against the components of the target.
std::string expectedGot(std::string_view what, const json& got) {
    // Long values (a whole object pasted in the wrong place) are cut so the message stays a line.
    return "expected " + std::string(what) + ", got " + JsonText::shown(got);
}

namespace {

// Takes only numbers the JSON library stores as integers, so 3 is read while 3.0, stored as
// floating point, is refused. `out` is written only on success.
bool readInt(const json& j, int& out) {
    // Unsigned values are tested first because the library also counts them as integers. Read as
    // int64, 18446744073709551615 would wrap to -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// Integers are accepted too, so a float field may be written as 2.
bool readFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const auto v = static_cast<float>(j.get<double>());
    // A number that fits a double can still be beyond a float: 1e39 becomes infinity in the cast
    // and is refused here.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

// Writes N floats starting at `out`. Callers pass the address of a vector's x, which relies on the
// components lying next to each other in memory.
template <int N>
std::string readVector(const json& j, float* out) {
    static const std::string what = "an array of " + std::to_string(N) + " numbers";
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) return expectedGot(what, j);
    // Elements go into a local array first, so a bad third element leaves the caller's vector as
    // it was, not half overwritten.
    float v[N];
    for (int i = 0; i < N; ++i)
        if (!readFloat(j[static_cast<std::size_t>(i)], v[i])) return expectedGot(what, j);
    for (int i = 0; i < N; ++i) out[i] = v[i];
    return {};
}

// Gives 0 to 15, or -1 for a character that is no hex digit; both letter cases work.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readHexColor(std::string_view s, Color& out) {
    if (!s.starts_with('#') || (s.size() != 7 && s.size() != 9)) return false;
    // Alpha starts at 1, so the six-digit form is opaque.
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Each round takes two digits after the '#'. "#ff8000" has size 7, so i runs 0, 1, 2 and gives
    // 255/255, 128/255 and 0/255, or about 1, 0.5 and 0; the nine-character form adds a fourth
    // round for alpha.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = hexDigit(s[1 + i * 2]);
        const int lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color{ch[0], ch[1], ch[2], ch[3]};
    return true;
}

}  // namespace

std::string FieldCodec<int>::read(const json& j, int& out, LoadContext&) {
    return readInt(j, out) ? std::string{} : expectedGot("an int", j);
}

std::string FieldCodec<float>::read(const json& j, float& out, LoadContext&) {
    return readFloat(j, out) ? std::string{} : expectedGot("a float", j);
}

// Only true and false count; 0 and 1 are refused.
std::string FieldCodec<bool>::read(const json& j, bool& out, LoadContext&) {
    if (!j.is_boolean()) return expectedGot("true or false", j);
    out = j.get<bool>();
    return {};
}

std::string FieldCodec<std::string>::read(const json& j, std::string& out, LoadContext&) {
    if (!j.is_string()) return expectedGot("a string", j);
    out = j.get<std::string>();
    return {};
}

std::string FieldCodec<glm::vec2>::read(const json& j, glm::vec2& out, LoadContext&) {
    return readVector<2>(j, &out.x);
}

std::string FieldCodec<glm::vec3>::read(const json& j, glm::vec3& out, LoadContext&) {
    return readVector<3>(j, &out.x);
}

std::string FieldCodec<glm::vec4>::read(const json& j, glm::vec4& out, LoadContext&) {
    return readVector<4>(j, &out.x);
}

// Array channels must already lie in 0..1, so [255, 0, 0] is refused, whereas hex digits are
// scaled down by readHexColor. `out` changes only once every channel has passed.
std::string FieldCodec<Color>::read(const json& j, Color& out, LoadContext&) {
    static const char* what = "a colour ([r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\" or \"#rrggbbaa\")";
    if (j.is_string()) return readHexColor(j.get_ref<const std::string&>(), out) ? std::string{} : expectedGot(what, j);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return expectedGot(what, j);
    float ch[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!readFloat(j[i], ch[i]) || ch[i] < 0.0f || ch[i] > 1.0f) return expectedGot(what, j);
    out = Color{ch[0], ch[1], ch[2], ch[3]};
    return {};
}

// A value that is not a string and a name no curve has end in the same message.
std::string FieldCodec<Ease>::read(const json& j, Ease& out, LoadContext&) {
    if (j.is_string())
        if (auto e = easeFromName(j.get_ref<const std::string&>())) {
            out = *e;
            return {};
        }
    return expectedGot("an easing curve name (\"Linear\", \"OutQuad\", \"InOutBack\"...)", j);
}

// null is a valid value meaning no template. `out` is cleared first, so it holds no older pointer
// after a refusal, and a failed lookup reports the text findTemplate put in `error`.
std::string FieldCodec<const ObjectTemplate*>::read(const json& j, const ObjectTemplate*& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return {};
    if (!j.is_string()) return expectedGot("a template name or null", j);
    std::string error;
    out = ctx.findTemplate(j.get_ref<const std::string&>(), error);
    return out ? std::string{} : error;
}

// An empty result here means only that the value has the right form. The field stays null until
// the callback gets the object, and a path that leads nowhere is reported by the callback.
std::string FieldCodec<GameObject*>::read(const json& j, GameObject*& out, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return {};
    if (!j.is_string()) return expectedGot("a path string or null", j);
    // The callback writes through the field's address, so the field must neither move nor be
    // destroyed before the callback has run.
    GameObject** slot = &out;
    ctx.resolveLater(j.get<std::string>(), [slot](GameObject* o) -> std::string {
        if (!o) return "no object at this path";
        *slot = o;
        return {};
    });
    return {};
}

// The list is built aside and moved in at the end, so a wrong element keeps the old contents. The
// message counts elements from 0.
std::string FieldCodec<std::vector<bool>>::read(const json& j, std::vector<bool>& out, LoadContext&) {
    if (!j.is_array()) return expectedGot("an array", j);
    std::vector<bool> values;
    values.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_boolean()) return "element " + std::to_string(i) + ": " + expectedGot("true or false", j[i]);
        values.push_back(j[i].get<bool>());
    }
    out = std::move(values);
    return {};
}

// ---- Bindings -------------------------------------------------------------------------------

namespace {

// What a bound call passes on: the event's own value when `passThrough` is set, otherwise `fixed`.
// For an operation without an argument neither is filled in.
struct BindingArg {
    OpArg fixed;
    bool passThrough = false;
};

std::string describeArg(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
    }
    return "?";
}

// Checks a binding's argument against the operation and works out what the call will pass.
std::string matchArg(const std::string& typeName, const OperationInfo& op, const json* arg, ArgKind eventArg,
                     BindingArg& out) {
    const std::string what = typeName + "." + op.name;
    // A written "arg" wins over the event's value, even when the event carries the right kind.
    if (arg) {
        switch (op.arg) {
            case ArgKind::None: return what + " takes no argument, but the binding gives \"arg\"";
            case ArgKind::Int: {
                int v = 0;
                if (!readInt(*arg, v)) return what + " takes an int: " + expectedGot("an int", *arg);
                out.fixed = v;
                return {};
            }
            case ArgKind::Float: {
                float v = 0.0f;
                if (!readFloat(*arg, v)) return what + " takes a float: " + expectedGot("a float", *arg);
                out.fixed = v;
                return {};
            }
            case ArgKind::Bool:
                if (!arg->is_boolean()) return what + " takes a bool: " + expectedGot("true or false", *arg);
                out.fixed = arg->get<bool>();
                return {};
        }
    }
    if (op.arg == ArgKind::None) return {};  // the event's own value, if any, is dropped
    // Kinds must be equal, with no conversion: an event carrying an int cannot feed an operation
    // that takes a float. A written "arg" of 3 can, because readFloat accepts integers.
    if (op.arg == eventArg) {
        out.passThrough = true;
        return {};
    }
    std::string e = what + " takes " + describeArg(op.arg) + ": give it an \"arg\"";
    if (eventArg != ArgKind::None) e += " (the event carries " + describeArg(eventArg) + ")";
    return e;
}

// Sets `typeName` only when an operation is found. The first hit is returned, so a component
// yields at most one operation even if several of its types have one of that name.
const OperationInfo* operationOf(const ComponentRegistry& registry, const Component& c, std::string_view call,
                                 std::string& typeName) {
    // The most derived registered type first; then any other registered type it is one of.
    if (const ComponentTypeInfo* t = registry.typeOf(c))
        if (const OperationInfo* op = t->findOperation(call)) {
            typeName = t->name();
            return op;
        }
    for (const std::string& name : registry.names()) {
        const ComponentTypeInfo* t = registry.find(name);
        if (!t->matches(c)) continue;
        if (const OperationInfo* op = t->findOperation(call)) {
            typeName = t->name();
            return op;
        }
    }
    return nullptr;
}

std::function<void(const OpArg&)> makeCall(Component& target, const OperationInfo& op, BindingArg arg) {
    // The target may be destroyed before the event fires: a dead target is skipped, not called.
    return [life = target.lifetime(), comp = &target, fn = op.call, arg](const OpArg& value) {
        if (life.expired()) return;
        // `fn` and `arg` are copies held by the closure, so the call needs neither the
        // OperationInfo nor the binding's JSON.
        fn(*comp, arg.passThrough ? value : arg.fixed);
    };
}

}  // namespace

// null means no bindings. Reading stops at the first mistake, by which time the bindings before it
// have already been passed to resolveLater. `add` receives one callable for each binding whose
// target passes the second check.
std::string readBindings(const json& j, LoadContext& ctx, ArgKind eventArg,
                         std::function<void(std::function<void(const OpArg&)>)> add) {
    if (j.is_null()) return {};
    if (!j.is_array()) return expectedGot("an array of bindings", j);
    const ComponentRegistry& registry = ctx.registry();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& b = j[i];
        const std::string at = "binding " + std::to_string(i) + ": ";
        if (!b.is_object())
            return at + expectedGot("{\"target\": path, \"component\": type, \"call\": operation, \"arg\": value}", b);
        // Refusing unknown keys makes a misspelled "arg" an error instead of a binding that
        // quietly passes something else.
        for (const auto& [key, value] : b.items())
            if (key != "target" && key != "component" && key != "call" && key != "arg")
                return at + "unknown key " + JsonText::quote(key) + " (a binding has target, component, call, arg)";
        // `contains` must come first, since operator[] on a const object needs the key to exist. A
        // missing key is shown as "got null".
        if (!b.contains("target") || !b["target"].is_string())
            return at + "\"target\": " + expectedGot("a path string", b.value("target", json()));
        if (!b.contains("call") || !b["call"].is_string())
            return at + "\"call\": " + expectedGot("an operation name", b.value("call", json()));
        const std::string target = b["target"].get<std::string>();
        const std::string call = b["call"].get<std::string>();
        if (std::string e = ReferencePath::check(target); !e.empty()) return at + "\"target\": " + e;
        // "arg": null counts as given, so it is checked and refused like any other unsuitable
        // value. The pointer leads into `j`.
        const json* arg = b.contains("arg") ? &b["arg"] : nullptr;

        const ComponentTypeInfo* type = nullptr;
        if (b.contains("component")) {
            if (!b["component"].is_string()) return at + "\"component\": " + expectedGot("a component type name", b["component"]);
            const std::string& typeName = b["component"].get_ref<const std::string&>();
            type = registry.find(typeName);
            if (!type) return at + "unknown component type " + JsonText::quote(typeName);
            const OperationInfo* op = type->findOperation(call);
            if (!op) return at + typeName + " has no operation " + JsonText::quote(call);
            // Only the message matters here: a wrong argument is reported without waiting for the
            // target. The callback runs matchArg again to get the value to bind.
            BindingArg unused;
            if (std::string e = matchArg(typeName, *op, arg, eventArg, unused); !e.empty()) return at + e;
        } else {
            // Without "component" the type depends on the target, so all that can be checked now
            // is that some registered type has the operation.
            bool anywhere = false;
            for (const std::string& name : registry.names())
                anywhere = anywhere || registry.find(name)->findOperation(call) != nullptr;
            if (!anywhere) return at + "no component type has an operation " + JsonText::quote(call);
        }

        // The callback may run after `j` is gone, so it gets its own copy of the argument.
        std::optional<json> argCopy;
        if (arg) argCopy = *arg;
        // Capturing the reference with [=] would copy the whole registry; a pointer avoids that,
        // but the registry must outlive the callback.
        const ComponentRegistry* reg = &registry;
        const std::string atTarget = at + JsonText::quote(target) + ": ";
        ctx.resolveLater(target, [=](GameObject* o) -> std::string {
            if (!o) return atTarget + "no object at this path";
            Component* chosen = nullptr;
            const OperationInfo* op = nullptr;
            std::string typeName;
            if (type) {
                // With a named type the first matching component is taken, even if the target has
                // several.
                for (const auto& c : o->components())
                    if (type->matches(*c)) {
                        chosen = c.get();
                        break;
                    }
                if (!chosen) return atTarget + "the target has no " + type->name();
                op = type->findOperation(call);
                typeName = type->name();
            } else {
                // One entry is kept per component, not per type, so two components of the same
                // type that both have the operation are ambiguous as well.
                std::vector<std::string> holders;
                for (const auto& c : o->components()) {
                    std::string name;
                    if (const OperationInfo* found = operationOf(*reg, *c, call, name)) {
                        if (!chosen) {
                            chosen = c.get();
                            op = found;
                            typeName = name;
                        }
                        holders.push_back(name);
                    }
                }
                if (holders.empty()) return atTarget + "no component of the target has an operation " + JsonText::quote(call);
                if (holders.size() > 1) {
                    std::string list;
                    for (const auto& h : holders) list += (list.empty() ? "" : ", ") + h;
                    return atTarget + JsonText::quote(call) + " is ambiguous on the target (" + list + "): name one with \"component\"";
                }
            }
            BindingArg bound;
            // For a binding without "component" this is the first argument check, because only now
            // is the operation known.
            if (std::string e = matchArg(typeName, *op, argCopy ? &*argCopy : nullptr, eventArg, bound); !e.empty())
                return atTarget + e;
            add(makeCall(*chosen, *op, bound));
            return {};
        });
    }
    return {};
}

}  // namespace bh
