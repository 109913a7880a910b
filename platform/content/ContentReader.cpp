/*
 * Turns parsed JSON into scene and object definitions, checking keys, types and field values on
 * the way without creating any game object. readScene and readTemplate check the outer shape and
 * pass each object to readObject, which recurses into children and calls the readers for
 * transform, components and overrides. The first fault throws ContentError with the file and the
 * object's path, so a definition is complete only if the call returned normally and was not
 * stopped. Templates named along the way are loaded through the library at once, and field values
 * are moved out of the document, so it cannot be read a second time.
 */
#include "platform/content/ContentReader.h"

#include <initializer_list>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/content/ReferencePath.h"
#include "platform/content/TemplateAsset.h"

namespace bh {

using nlohmann::json;

namespace {

// Field values are checked without a scene: references are only checked for their syntax here.
class CheckContext final : public LoadContext {
public:
    explicit CheckContext(ContentLibrary& library) : library_(library) {}
    // The callback is dropped, since there is no scene to resolve against. The first syntax error
    // is kept in pathError, which the caller must look at after the check, because nothing is
    // returned from here.
    void resolveLater(std::string path, std::function<std::string(GameObject*)>) override {
        if (std::string e = ReferencePath::check(path); !e.empty() && pathError.empty()) pathError = e;
    }
    // Really loads the template, so a field naming a broken one fails while the file is being
    // read. The error is also remembered, which lets readFields recognise it inside the field's
    // own message.
    const ObjectTemplate* findTemplate(std::string_view name, std::string& error) override {
        const ObjectTemplate* t = library_.findTemplate(name, error);
        if (!t && templateError.empty()) templateError = error;
        return t;
    }
    const ComponentRegistry& registry() const override { return library_.registry(); }

    std::string pathError;
    std::string templateError;  // the first template a field named that could not be read

private:
    ContentLibrary& library_;
};

// Names show in every path and message: a name longer than this is a mistake, not a name.
constexpr std::size_t kLongestName = 200;

std::string keyList(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

// Throws when `j` has a key outside `keys`; `what` names the thing in the message.
void onlyKeys(const json& j, std::initializer_list<const char*> keys, const char* what,
              const std::function<void(const std::string&)>& fail) {
    // `fail` is expected to throw, so the first unknown key ends the check. `j` must already be
    // known to be an object.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) fail("unknown key " + JsonText::quote(key) + " (" + what + " has " + keyList(keys) + ")");
    }
}

// Decodes one value with the codec of T and reports failure as "label: error". It does not look at
// ctx.pathError, so a type that holds references would need that added; the types read here are
// strings, numbers, flags and vectors.
template <class T>
T readValue(const json& j, const std::function<void(const std::string&)>& fail, const std::string& label,
            ContentLibrary& library) {
    CheckContext ctx(library);
    T value{};
    if (std::string e = FieldCodec<T>::read(j, value, ctx); !e.empty()) fail(label + ": " + e);
    return value;
}

}  // namespace

ContentReader::ContentReader(ContentLibrary& library, const std::string& file) : library_(library), file_(file) {}

// Throwing is what the readers rely on: after a failed check they go straight on to use the value,
// with no else or return.
void ContentReader::fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_, where, what);
}

// Returns quietly when the message still needs context, and the caller then adds its own. Without
// the shortcut, an error three templates deep would be wrapped once per template, each time with
// another file and path in front. A cycle or a bad name has no template file in front, so it does
// get wrapped. In a scene file nothing passes through, so the message says which object named the
// broken template.
void ContentReader::passThroughInTemplate(const std::string& error) const {
    // Only a message that names its own template file already says where it is.
    if (inTemplate_ && error.starts_with(library_.displayName("templates") + "/")) throw ContentError(error);
}

// Turns the parser's own error type into ContentError, so callers get the file name in front of
// it.
json ContentReader::parse(const std::string& file, std::string_view text) {
    try {
        return JsonText::parse(text);
    } catch (const JsonText::Error& e) {
        throw ContentError(file, "", e.what());
    }
}

// Returns false only when a stop was asked for, with `out` partly filled; bad content throws
// instead. A scene without "objects" is valid and empty, and leaves `progress` untouched.
bool ContentReader::readScene(json& doc, std::string defaultName, SceneDef& out, const std::stop_token& stop,
                              std::atomic<float>& progress) {
    auto failHere = [&](const std::string& what) { fail("", what); };
    if (!doc.is_object()) failHere(expectedGot("a scene: {\"name\": ..., \"objects\": [...]}", doc));
    onlyKeys(doc, {"name", "objects"}, "a scene file", failHere);
    out.file = file_;
    out.name = std::move(defaultName);
    if (doc.contains("name")) out.name = readValue<std::string>(doc["name"], failHere, "name", library_);
    // Checked after the choice of name, so the default name is held to the limit too. The size is
    // in bytes, not in visible characters.
    if (out.name.size() > kLongestName)
        failHere("name: " + JsonText::quote(out.name) + " is longer than " + std::to_string(kLongestName) + " characters");
    if (!doc.contains("objects")) return true;
    json& objects = doc["objects"];
    if (!objects.is_array()) failHere("objects: " + expectedGot("an array of objects", objects));
    out.objects.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Polled between top-level objects; one object with all its children is read to the end
        // before a stop takes effect.
        if (stop.stop_requested()) return false;
        readObject(objects[i], "", "objects[" + std::to_string(i) + "]", out.objects[i]);
        // Counts top-level objects whatever their size: after the first of four it is 0.25.
        // Relaxed order is enough for a number that is merely displayed or polled, but it does not
        // publish `out` to another thread.
        progress.store(static_cast<float>(i + 1) / static_cast<float>(objects.size()), std::memory_order_relaxed);
    }
    return true;
}

void ContentReader::readTemplate(json& doc, ObjectDef& out) {
    // Set before anything is read, because passThroughInTemplate depends on it for errors from
    // nested templates.
    inTemplate_ = true;
    auto failHere = [&](const std::string& what) { fail("", what); };
    if (!doc.is_object() || !doc.contains("object"))
        failHere(expectedGot("a template: {\"object\": {...}}", doc));
    onlyKeys(doc, {"object"}, "a template file", failHere);
    readObject(doc["object"], "", "object", out);
}

// Reads one object and everything below it into `out`. The slot stands in the path until the name
// is known: "/Canvas/children[0]" becomes "/Canvas/Bar" once "name" is read, so a fault in the
// name itself can still be located.
void ContentReader::readObject(json& j, const std::string& parentWhere, const std::string& slot, ObjectDef& out) {
    out.where = parentWhere + "/" + slot;
    auto failHere = [&](const std::string& what) { fail(out.where, what); };
    if (!j.is_object()) failHere(expectedGot("an object: {\"name\": ..., ...}", j));

    if (j.contains("name")) {
        const json& n = j["name"];
        if (!n.is_string() || n.get_ref<const std::string&>().empty())
            failHere("name: " + expectedGot("a non-empty string", n));
        const std::string& name = n.get_ref<const std::string&>();
        // "/" separates names in object paths and in override paths, so a name holding one would
        // be ambiguous.
        if (name.find('/') != std::string::npos) failHere("name: " + JsonText::quote(name) + ": a name cannot hold \"/\"");
        if (name.size() > kLongestName)
            failHere("name: " + JsonText::quote(name) + " is longer than " + std::to_string(kLongestName) + " characters");
        out.name = name;
        out.where = parentWhere + "/" + name;
    }

    // An instance may leave out its name and may have overrides; a plain object must have a name
    // and is refused "overrides" by its key list.
    if (j.contains("template")) {
        onlyKeys(j, {"template", "name", "tag", "layer", "active", "transform", "components", "overrides", "children"},
                 "a template instance", failHere);
        const json& t = j["template"];
        if (!t.is_string()) failHere("template: " + expectedGot("a template name", t));
        std::string error;
        // May read the whole nested template, and everything it names, before returning. A
        // template still being read counts as an error here, since it would contain itself.
        out.templ = library_.templateForInstance(t.get_ref<const std::string&>(), error);
        // Must come before the general failure below, which would put this file and object in
        // front of a message that is already complete.
        if (!out.templ) passThroughInTemplate(error);
        if (!out.templ) failHere("template " + JsonText::quote(t.get_ref<const std::string&>()) + ": " + error);
        // The template's own object name is used for the path alone; out.name stays unset, so the
        // definition still shows that the instance gave none.
        if (!out.name) out.where = parentWhere + "/" + out.templ->objectName();
    } else {
        onlyKeys(j, {"name", "tag", "layer", "active", "transform", "components", "children"}, "an object", failHere);
        if (!out.name) failHere("name: missing (every object but a template instance needs one)");
    }

    // For each optional key, absence leaves the member of `out` as it was, which keeps "not
    // written" apart from a written value.
    if (j.contains("tag")) out.tag = readValue<std::string>(j["tag"], failHere, "tag", library_);
    if (j.contains("layer")) out.layer = readValue<int>(j["layer"], failHere, "layer", library_);
    if (j.contains("active")) out.active = readValue<bool>(j["active"], failHere, "active", library_);
    if (j.contains("transform")) readTransform(j["transform"], out.where, out);
    if (j.contains("components")) readComponents(j["components"], out.where, out);
    if (j.contains("overrides")) readOverrides(j["overrides"], out.where, out);
    if (j.contains("children")) {
        json& children = j["children"];
        if (!children.is_array()) failHere("children: " + expectedGot("an array of objects", children));
        // Sized before the loop, so the elements do not move while readObject fills them.
        out.children.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i)
            readObject(children[i], out.where, "children[" + std::to_string(i) + "]", out.children[i]);
    }
}

// Shared by objects and overrides, with `where` telling them apart in messages. Each of the three
// parts is optional on its own.
void ContentReader::readTransform(json& j, const std::string& where, ObjectDef& out) {
    auto failHere = [&](const std::string& what) { fail(where, what); };
    if (!j.is_object()) failHere("transform: " + expectedGot("{\"position\": ..., \"rotation\": ..., \"scale\": ...}", j));
    onlyKeys(j, {"position", "rotation", "scale"}, "a transform", [&](const std::string& e) { failHere("transform: " + e); });
    if (j.contains("position")) out.position = readValue<glm::vec3>(j["position"], failHere, "transform.position", library_);
    if (j.contains("rotation")) out.rotation = readValue<glm::vec3>(j["rotation"], failHere, "transform.rotation", library_);
    if (j.contains("scale")) out.scale = readValue<glm::vec3>(j["scale"], failHere, "transform.scale", library_);
}

// Keeps the array's order, and two components of the same type are not refused here.
void ContentReader::readComponents(json& j, const std::string& where, ObjectDef& out) {
    auto failHere = [&](const std::string& what) { fail(where, what); };
    if (!j.is_array()) failHere("components: " + expectedGot("an array of components", j));
    out.components.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        json& c = j[i];
        auto failAt = [&](const std::string& what) { failHere(std::string("components[") + std::to_string(i) + "]: " + what); };
        if (!c.is_object()) failAt(expectedGot("{\"type\": ..., \"enabled\": ..., \"fields\": {...}}", c));
        onlyKeys(c, {"type", "enabled", "fields"}, "a component", failAt);
        // An absent "type" is shown to expectedGot as null, so missing and wrongly typed values
        // share one message.
        if (!c.contains("type") || !c["type"].is_string())
            failAt("type: " + expectedGot("a component type name", c.value("type", json())));
        const std::string& typeName = c["type"].get_ref<const std::string&>();
        ComponentDef& def = out.components[i];
        def.type = library_.registry().find(typeName);
        if (!def.type) failAt("unknown component type " + JsonText::quote(typeName));
        // From here on messages name the type instead of the index, as in "Image.enabled".
        if (c.contains("enabled")) def.enabled = readValue<bool>(c["enabled"], failHere, typeName + ".enabled", library_);
        if (c.contains("fields")) readFields(c["fields"], where, "", *def.type, def.fields);
    }
}

// One override can change a component, the object itself, or both. The path is checked for form
// alone; whether the template has such a child is not looked up here.
void ContentReader::readOverrides(json& j, const std::string& where, ObjectDef& out) {
    auto failHere = [&](const std::string& what) { fail(where, what); };
    if (!j.is_array()) failHere("overrides: " + expectedGot("an array of overrides", j));
    out.overrides.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        json& o = j[i];
        OverrideDef& def = out.overrides[i];
        def.where = "overrides[" + std::to_string(i) + "]";
        auto failAt = [&](const std::string& what) { failHere(def.where + ": " + what); };
        if (!o.is_object()) failAt(expectedGot("{\"path\": ..., \"component\": ..., \"fields\": {...}}", o));
        onlyKeys(o, {"path", "component", "enabled", "fields", "active", "transform", "children"}, "an override", failAt);
        if (!o.contains("path") || !o["path"].is_string())
            failAt("path: " + expectedGot("a path below the template's root (\"\" for the root)", o.value("path", json())));
        def.path = o["path"].get<std::string>();
        if (def.path.starts_with('/') || def.path.ends_with('/') || def.path.find("//") != std::string::npos)
            failAt("path: " + JsonText::quote(def.path) + ": write child names below the template's root, \"Cabin/Seat\"");
        // Decides whether a component is required. {"path": "", "active": false} needs none, while
        // adding "enabled" to it does. An override with just a path changes nothing, so it takes
        // the component branch and fails with the "component" message.
        const bool objectKeys = o.contains("active") || o.contains("transform") || o.contains("children");
        if (o.contains("component") || o.contains("enabled") || o.contains("fields") || !objectKeys) {
            if (!o.contains("component") || !o["component"].is_string())
                failAt("component: " + expectedGot("a component type name", o.value("component", json())));
            const std::string& typeName = o["component"].get_ref<const std::string&>();
            def.type = library_.registry().find(typeName);
            if (!def.type) failAt("unknown component type " + JsonText::quote(typeName));
            if (o.contains("enabled")) def.enabled = readValue<bool>(o["enabled"], failAt, typeName + ".enabled", library_);
            // The suffix says which override is meant, for example (overrides[0] at "Cabin"),
            // because `where` is just the instance's path.
            if (o.contains("fields")) readFields(o["fields"], where, "", *def.type, def.fields,
                           " (" + def.where + (def.path.empty() ? "" : " at " + JsonText::quote(def.path)) + ")");
        }
        if (!objectKeys) continue;
        // Made only when an object key is present. The changes are stored in an ObjectDef, which
        // lets the transform and child readers be reused.
        def.object = std::make_shared<ObjectDef>();
        ObjectDef& laid = *def.object;
        // Added children get paths such as "/Truck: overrides[0]/Door", showing that they come
        // from the override and not from the instance's own "children".
        laid.where = where + ": " + def.where;
        if (o.contains("active")) laid.active = readValue<bool>(o["active"], failAt, "active", library_);
        if (o.contains("transform")) readTransform(o["transform"], laid.where, laid);
        if (o.contains("children")) {
            json& children = o["children"];
            if (!children.is_array()) failAt("children: " + expectedGot("an array of objects", children));
            laid.children.resize(children.size());
            for (std::size_t c = 0; c < children.size(); ++c)
                readObject(children[c], laid.where, "children[" + std::to_string(c) + "]", laid.children[c]);
        }
    }
}

// Checks each value against the type's fields and appends it to `out`. Iteration follows the JSON
// object's key order, which is sorted, not the order in the file.
void ContentReader::readFields(json& j, const std::string& where, const std::string& prefix,
                               const ComponentTypeInfo& type, std::vector<FieldValue>& out, const std::string& suffix) {
    auto failHere = [&](const std::string& what) { fail(where, prefix + what + suffix); };
    if (!j.is_object()) failHere(type.name() + ".fields: " + expectedGot("an object of field values", j));
    out.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        json& value = it.value();
        auto label = [&] { return type.name() + "." + JsonText::cut(key); };
        const FieldInfo* field = type.findField(key);
        if (!field) {
            std::string known;
            for (const FieldInfo& f : type.fields()) known += (known.empty() ? "" : ", ") + f.name;
            failHere(label() + ": unknown field (" + type.name() + (known.empty() ? " has no fields" : " has " + known) + ")");
        }
        // A fresh context for each field, so an error left by one field cannot be blamed on the
        // next.
        CheckContext ctx(library_);
        std::string e = field->check(value, ctx);
        // The check's own error comes first; a reference with bad syntax is reported when the
        // value was otherwise accepted.
        if (e.empty()) e = ctx.pathError;
        // The recorded template error counts only if the field's message ends with it. Otherwise
        // the field failed for another reason, and that message must get this object's path and
        // label.
        if (!e.empty() && !ctx.templateError.empty() && e.ends_with(ctx.templateError))
            passThroughInTemplate(ctx.templateError);
        if (!e.empty()) failHere(label() + ": " + e);
        // The value stays JSON and is moved, not copied, which saves copying large arrays. It
        // comes last because the checks above need it intact, and it leaves `j` without its
        // contents.
        out.push_back(FieldValue{field, std::move(value)});
    }
}

}  // namespace bh
