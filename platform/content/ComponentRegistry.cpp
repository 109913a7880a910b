#include "platform/content/ComponentRegistry.h"

namespace bh {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
    }
    return "?";
}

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
    documentKinds_[std::move(key)] = std::move(expander);
}

const DocumentExpander* ComponentRegistry::findDocumentKind(std::string_view key) const {
    auto it = documentKinds_.find(key);
    return it == documentKinds_.end() ? nullptr : &it->second;
}

}  // namespace bh
