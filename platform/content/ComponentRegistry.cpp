/*
 * Answers lookups on the registered component types and document kinds, and words the complaints
 * about numbers outside a declared range. The lookups return pointers into the registry's own
 * containers, null when nothing matches, so callers own nothing they get.
 */
#include "platform/content/ComponentRegistry.h"

#include <cmath>
#include <cstdio>

namespace bh {

namespace {

// Whole numbers as they are ("1000000"), others short ("0.05", "1e+30").
std::string rangeNumber(double v) {
    char text[32];
    // Below 1e15 a double holds whole numbers exactly, and the text fits the buffer: 20 gives
    // "20", 0.05 goes through %g.
    if (std::abs(v) < 1e15 && v == std::floor(v)) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string outOfRangeOne(const nlohmann::json& j, double lo, double hi) {
    // Not a range complaint: the field's codec reports a wrong type in its own words.
    if (!j.is_number()) return {};
    const double v = j.get<double>();
    if (v >= lo && v <= hi) return {};
    return rangeNumber(v) + " is outside " + rangeNumber(lo) + ".." + rangeNumber(hi);
}

}  // namespace

std::string outOfRange(const nlohmann::json& j, double lo, double hi) {
    if (!j.is_array()) return outOfRangeOne(j, lo, hi);
    // Stops at the first bad element: [1, 0] against 0.1..100 gives "element 1: 0 is outside
    // 0.1..100".
    for (std::size_t i = 0; i < j.size(); ++i)
        if (std::string e = outOfRangeOne(j[i], lo, hi); !e.empty()) return "element " + std::to_string(i) + ": " + e;
    return {};
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
    }
    return "?";
}

// The pointer leads into a vector, so declaring another field may invalidate it.
const FieldInfo* ComponentTypeInfo::findField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ComponentTypeInfo::findOperation(std::string_view name) const {
    for (const auto& o : operations_)
        if (o.name == name) return &o;
    return nullptr;
}

const ComponentTypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// An exact class match wins at once; otherwise the closest registered base is returned, or null
// when no registered class fits.
const ComponentTypeInfo* ComponentRegistry::typeOf(const Component& c) const {
    const ComponentTypeInfo* best = nullptr;
    for (const auto& [name, type] : types_) {
        if (type->cls() == typeid(c)) return type.get();
        if (!type->matches(c)) continue;
        // An unregistered subclass: among the registered classes it is an instance of, keep the
        // one that declares the others as its bases.
        if (!best || best->isBaseOf(*type)) best = type.get();
    }
    return best;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(types_.size());
    for (const auto& [name, type] : types_) out.push_back(name);
    return out;
}

void ComponentRegistry::addDocumentKind(std::string key, DocumentExpander expander) {
    // Adding a key again replaces its earlier expander.
    documentKinds_[std::move(key)] = std::move(expander);
}

void ComponentRegistry::addDocumentKind(std::string key,
                                        std::function<nlohmann::json(const nlohmann::json&, const std::string&)> expander) {
    // Wrapped to the three-argument form, so one map serves both kinds and callers need not tell
    // them apart.
    documentKinds_[std::move(key)] = [e = std::move(expander)](const nlohmann::json& body, const std::string& file,
                                                               const DocumentFiles&) { return e(body, file); };
}

const DocumentExpander* ComponentRegistry::findDocumentKind(std::string_view key) const {
    auto it = documentKinds_.find(key);
    return it == documentKinds_.end() ? nullptr : &it->second;
}

}  // namespace bh
