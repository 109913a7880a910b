#pragma once
// The registry of component types that scene files may name. Each type declares, once and next
// to its class, its name, its fields and its bindable operations:
//
//   void LoadingScreenBarSystem::describe(ComponentType<LoadingScreenBarSystem>& t) {
//       t.field("bar", &LoadingScreenBarSystem::bar)              // object reference
//        .field("loadingText", &LoadingScreenBarSystem::loadingText)  // component reference
//        .op("loadingScreen", &LoadingScreenBarSystem::loadingScreen);  // void(int)
//   }
//   registry.add<LoadingScreenBarSystem>("LoadingScreenBarSystem");
//
// Field values come from JSON through a FieldCodec<T>: ints, floats, bools, strings, vec2/3/4,
// colours, easing curves, object and component references (paths resolved after the whole scene
// is built), templates, events (lists of bindings) and arrays of any of these.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/tween/Ease.h"

namespace bh {

class ComponentRegistry;

// The argument of a bound operation: none, or one int, float or bool.
enum class ArgKind { None, Int, Float, Bool };
using OpArg = std::variant<std::monostate, int, float, bool>;
const char* argKindName(ArgKind kind);

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

// What a codec may ask of the loader while one field is read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Looks `path` up once the whole scene (or template) is built and hands the object to
    // `assign`, which returns an error text or "". A null object means the path found nothing.
    virtual void resolveLater(std::string path, std::function<std::string(GameObject*)> assign) = 0;
    // A template by its name under content/templates ("trucks/Truck0"), or null with `error`.
    virtual const ObjectTemplate* findTemplate(std::string_view name, std::string& error) = 0;
    virtual const ComponentRegistry& registry() const = 0;
};

// Reads one JSON value into a T. Returns "" or the whole complaint, usually
// expectedGot("an int", j) -> `expected an int, got "x"`; the loader puts the file, the object
// and the field in front of it.
template <class T, class Enable = void>
struct FieldCodec;  // no codec: the field type is not supported

std::string expectedGot(std::string_view what, const nlohmann::json& got);

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "int", "object reference", "array of float"…
    std::function<std::string(Component&, const nlohmann::json&, LoadContext&)> apply;
    // Reads the value into a scratch T without a component, so a file can be checked on the
    // loading thread before anything is built.
    std::function<std::string(const nlohmann::json&, LoadContext&)> check;
    // For reference fields (objects, components, templates and arrays of them): true while the
    // component holds no value for it (null, or an array that is empty or has a null element).
    std::function<bool(const Component&)> unset;
    // A required reference must hold a value once its scene or template is built; the loader
    // refuses the file otherwise, naming the file, the object and the field.
    bool required = false;
    // Ints, floats and arrays of them may declare the values they take (both ends included).
    bool numeric = false;
    std::optional<std::pair<double, double>> range;
};

// "" when `j` (a number, or an array of numbers) lies within lo..hi, else the complaint:
// "-7000 is outside 1..1000000", "element 2: 0 is outside 0.1..100".
std::string outOfRange(const nlohmann::json& j, double lo, double hi);

class ComponentTypeInfo {
public:
    ComponentTypeInfo(std::string name, std::type_index cls, std::function<std::unique_ptr<Component>()> make)
        : name_(std::move(name)), cls_(cls), make_(std::move(make)) {}
    virtual ~ComponentTypeInfo() = default;

    const std::string& name() const { return name_; }
    std::unique_ptr<Component> make() const { return make_(); }
    const FieldInfo* findField(std::string_view name) const;
    const OperationInfo* findOperation(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    // True when `c` is of this type (or derives from it).
    virtual bool matches(const Component& c) const = 0;
    // True when `other`'s class is this one or declares this one among its bases.
    bool isBaseOf(const ComponentTypeInfo& other) const {
        return other.cls_ == cls_ || std::find(other.bases_.begin(), other.bases_.end(), cls_) != other.bases_.end();
    }
    // The class itself, for telling a live component's exact type.
    std::type_index cls() const { return cls_; }
    // The component's size follows its object's scale (a collider): see sizedByScale().
    bool isSizedByScale() const { return sizedByScale_; }

protected:
    std::string name_;
    std::type_index cls_;
    std::vector<std::type_index> bases_;  // the registered classes it derives from, as declared
    std::function<std::unique_ptr<Component>()> make_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    bool sizedByScale_ = false;
};

// Which field types may declare a range.
template <class T>
struct IsRangedNumber : std::bool_constant<std::is_same_v<T, int> || std::is_same_v<T, float>> {};
template <class T>
struct IsRangedNumber<std::vector<T>> : IsRangedNumber<T> {};

// Which field types are references, and when such a value counts as unset.
template <class T>
struct IsReference : std::false_type {};
template <class T>
struct IsReference<T*> : std::true_type {
    static bool unset(const T* p) { return p == nullptr; }
};
template <class T>
struct IsReference<std::vector<T*>> : std::true_type {
    static bool unset(const std::vector<T*>& v) {
        return v.empty() || std::find(v.begin(), v.end(), nullptr) != v.end();
    }
};

template <class C>
class ComponentType final : public ComponentTypeInfo {
public:
    explicit ComponentType(std::string name)
        : ComponentTypeInfo(std::move(name), typeid(C), [] { return std::make_unique<C>(); }) {}

    bool matches(const Component& c) const override { return dynamic_cast<const C*>(&c) != nullptr; }

    // Declares a registered class that C derives from (every one of them, not only the direct
    // parent), so a reference or an override naming the base finds a C.
    template <class B>
    ComponentType& base() {
        static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>);
        bases_.push_back(typeid(B));
        return *this;
    }

    template <class T, class Owner>
    ComponentType& field(std::string name, T Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>);
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldCodec<T>::typeName();
        f.apply = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<T>::read(j, static_cast<C&>(c).*member, ctx);
        };
        f.check = [](const nlohmann::json& j, LoadContext& ctx) {
            T scratch{};
            return FieldCodec<T>::read(j, scratch, ctx);
        };
        if constexpr (IsReference<T>::value)
            f.unset = [member](const Component& c) { return IsReference<T>::unset(static_cast<const C&>(c).*member); };
        f.numeric = IsRangedNumber<T>::value;
        fields_.push_back(std::move(f));
        return *this;
    }

    // Declares the values the numeric field declared just before takes, `lo` and `hi` included
    // (every element of an array): a file giving another does not load, and the message names
    // the file, the object, the field and the range. A component keeps its own value until then.
    ComponentType& range(double lo, double hi) {
        if (fields_.empty() || !fields_.back().numeric || !(lo <= hi))
            throw std::logic_error(name_ + ": range(lo, hi) follows an int or float field, lo <= hi");
        FieldInfo& f = fields_.back();
        f.range = std::pair{lo, hi};
        f.check = [check = std::move(f.check), lo, hi](const nlohmann::json& j, LoadContext& ctx) {
            std::string e = check(j, ctx);
            return e.empty() ? outOfRange(j, lo, hi) : e;
        };
        f.apply = [apply = std::move(f.apply), lo, hi](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            std::string e = outOfRange(j, lo, hi);
            return e.empty() ? apply(c, j, ctx) : e;
        };
        return *this;
    }

    // The component takes its size from its object's scale, as a collider does: a scene or
    // template that gives the object, or any object above it, a scale of 0 on an axis does not
    // load.
    ComponentType& sizedByScale() {
        sizedByScale_ = true;
        return *this;
    }

    // Marks the field declared just before as a required reference: a scene that leaves it
    // unset is a wiring mistake and does not load.
    ComponentType& required() {
        if (fields_.empty() || !fields_.back().unset)
            throw std::logic_error(name_ + ": required() follows a reference field");
        fields_.back().required = true;
        return *this;
    }

    // An operation takes no argument or one int, float or bool; whatever it returns is dropped,
    // so `bool couple()` binds as it is.
    template <class Owner, class R>
    ComponentType& op(std::string name, R (Owner::*fn)()) {
        static_assert(std::is_base_of_v<Owner, C>);
        return addOp(std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (void)(static_cast<C&>(c).*fn)(); });
    }
    template <class Owner, class R, class A>
    ComponentType& op(std::string name, R (Owner::*fn)(A)) {
        static_assert(std::is_base_of_v<Owner, C>);
        static_assert(std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool>,
                      "a bound operation takes one int, float or bool");
        constexpr ArgKind kind = std::is_same_v<A, int> ? ArgKind::Int
                                 : std::is_same_v<A, float> ? ArgKind::Float
                                                            : ArgKind::Bool;
        return addOp(std::move(name), kind,
                     [fn](Component& c, const OpArg& a) { (void)(static_cast<C&>(c).*fn)(std::get<A>(a)); });
    }

private:
    ComponentType& addOp(std::string name, ArgKind kind, std::function<void(Component&, const OpArg&)> call) {
        operations_.push_back(OperationInfo{std::move(name), kind, std::move(call)});
        return *this;
    }
};

// Turns a file written in another document kind into an ordinary scene document
// ({"name": ..., "objects": [...]}). It gets the value under the kind's key and the file's name
// for messages, runs on the loading thread with no scene at hand, and throws ContentError naming
// the file and the entry it could not read.
// `files` reads other files of the same content folder (a level names the world map it is on).
struct DocumentFiles {
    // The parsed JSON of `relative` (to the content root); throws ContentError naming it.
    std::function<nlohmann::json(const std::string& relative)> read;
    // How messages name it: "content/worlds/World1.json".
    std::function<std::string(const std::string& relative)> displayName;
};
using DocumentExpander =
    std::function<nlohmann::json(const nlohmann::json& body, const std::string& file, const DocumentFiles& files)>;

class ComponentRegistry {
public:
    // Registers C under `name`; C::describe(ComponentType<C>&) is called when it exists.
    template <class C>
    ComponentType<C>& add(std::string name) {
        auto type = std::make_unique<ComponentType<C>>(name);
        ComponentType<C>& ref = *type;
        if constexpr (requires { C::describe(ref); }) C::describe(ref);
        types_[std::move(name)] = std::move(type);
        return ref;
    }
    const ComponentTypeInfo* find(std::string_view name) const;
    // The registered type of a live component (the most derived one registered).
    const ComponentTypeInfo* typeOf(const Component& c) const;
    std::vector<std::string> names() const;

    // A scene file whose only top-level key is `key` ({"level": {...}}) is expanded by `expander`
    // before it is read. Kept with the component types so every library made from this registry
    // reads the same kinds of files.
    void addDocumentKind(std::string key, DocumentExpander expander);
    // The same for an expander that reads no other file.
    void addDocumentKind(std::string key,
                         std::function<nlohmann::json(const nlohmann::json& body, const std::string& file)> expander);
    const DocumentExpander* findDocumentKind(std::string_view key) const;

    // One object of type T kept with the registry for the codecs of fields that name what it
    // holds (the render components' mesh library), made by the first call. Like the types, it
    // is set up before the first load; loads only look it up, from any thread, so T guards its
    // own state.
    template <class T>
    T& extension() {
        std::shared_ptr<void>& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // Null when nothing made it.
    template <class T>
    T* findExtension() const {
        auto it = extensions_.find(std::type_index(typeid(T)));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> types_;
    std::map<std::string, DocumentExpander, std::less<>> documentKinds_;
    std::map<std::type_index, std::shared_ptr<void>> extensions_;
};

// ---- Codecs -------------------------------------------------------------------------------

template <>
struct FieldCodec<int> {
    static const char* typeName() { return "int"; }
    static std::string read(const nlohmann::json& j, int& out, LoadContext&);
};
template <>
struct FieldCodec<float> {
    static const char* typeName() { return "float"; }
    static std::string read(const nlohmann::json& j, float& out, LoadContext&);
};
template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "bool"; }
    static std::string read(const nlohmann::json& j, bool& out, LoadContext&);
};
template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static std::string read(const nlohmann::json& j, std::string& out, LoadContext&);
};
template <>
struct FieldCodec<glm::vec2> {
    static const char* typeName() { return "vec2"; }
    static std::string read(const nlohmann::json& j, glm::vec2& out, LoadContext&);
};
template <>
struct FieldCodec<glm::vec3> {
    static const char* typeName() { return "vec3"; }
    static std::string read(const nlohmann::json& j, glm::vec3& out, LoadContext&);
};
template <>
struct FieldCodec<glm::vec4> {
    static const char* typeName() { return "vec4"; }
    static std::string read(const nlohmann::json& j, glm::vec4& out, LoadContext&);
};
template <>
struct FieldCodec<Color> {
    static const char* typeName() { return "colour"; }
    static std::string read(const nlohmann::json& j, Color& out, LoadContext&);
};
template <>
struct FieldCodec<Ease> {
    static const char* typeName() { return "easing curve"; }
    static std::string read(const nlohmann::json& j, Ease& out, LoadContext&);
};
template <>
struct FieldCodec<const ObjectTemplate*> {
    static const char* typeName() { return "template name"; }
    static std::string read(const nlohmann::json& j, const ObjectTemplate*& out, LoadContext& ctx);
};

// An object reference: a path string ("/HUD/PauseMenu"), or null for none.
template <>
struct FieldCodec<GameObject*> {
    static const char* typeName() { return "object reference"; }
    static std::string read(const nlohmann::json& j, GameObject*& out, LoadContext& ctx);
};

// A component reference: the path of the object that holds a T, or null for none.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* typeName() { return "component reference"; }
    static std::string read(const nlohmann::json& j, T*& out, LoadContext& ctx) {
        out = nullptr;
        if (j.is_null()) return {};
        if (!j.is_string()) return expectedGot("a path string or null", j);
        T** slot = &out;
        ctx.resolveLater(j.get<std::string>(), [slot](GameObject* o) -> std::string {
            if (!o) return "no object at this path";
            *slot = o->getComponent<T>();
            return *slot ? std::string{} : std::string("the object has no component of the field's type");
        });
        return {};
    }
};

// Bindings of an event: [{"target": "/GameManager", "component": "GameManager",
// "call": "GearNeutral", "arg": 1}]. "component" may be left out when one component of the
// target has the operation; "arg" is the fixed argument, or left out to pass the event's own.
std::string readBindings(const nlohmann::json& j, LoadContext& ctx, ArgKind eventArg,
                         std::function<void(std::function<void(const OpArg&)>)> add);

template <class... Args>
struct FieldCodec<Event<Args...>> {
    static_assert(sizeof...(Args) <= 1, "events carry at most one argument");
    static const char* typeName() { return "event bindings"; }
    static std::string read(const nlohmann::json& j, Event<Args...>& out, LoadContext& ctx) {
        Event<Args...>* ev = &out;
        return readBindings(j, ctx, eventArgKind(), [ev](std::function<void(const OpArg&)> call) {
            ev->add([call](Args... args) {
                if constexpr (sizeof...(Args) == 0) call(OpArg{});
                else call(OpArg{std::in_place_type<std::remove_cvref_t<Args>>..., args...});
            });
        });
    }
    static ArgKind eventArgKind() {
        if constexpr (sizeof...(Args) == 0) return ArgKind::None;
        else {
            using A = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
            else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
            else { static_assert(std::is_same_v<A, bool>); return ArgKind::Bool; }
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return std::string("array of ") + FieldCodec<T>::typeName(); }
    static std::string read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) return expectedGot("an array", j);
        // References keep pointers into the vector: size it once, never grow it afterwards.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string e = FieldCodec<T>::read(j[i], out[i], ctx);
            if (!e.empty()) return "element " + std::to_string(i) + ": " + e;
        }
        return {};
    }
};

// Its elements are bits behind a proxy, so the generic array codec cannot hand out a bool&.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string typeName() { return "array of bool"; }
    static std::string read(const nlohmann::json& j, std::vector<bool>& out, LoadContext& ctx);
};

}  // namespace bh
