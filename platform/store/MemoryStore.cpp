/*
 * Keeps typed values in a sorted map. The typed setters go through set, and the getters and has go
 * through find, so writes and lookups each have a single path.
 */
#include "platform/store/MemoryStore.h"

#include <bit>

namespace bh {
namespace {

// Floats compare by bits: -0.0 must not be taken for 0.0, and a NaN is the same value as itself.
bool sameValue(const StoreValue& a, const StoreValue& b) {
    // An int 1 and a float 1.0 differ here. The test also keeps std::get<float>(b) from throwing
    // below.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

const StoreValue* MemoryStore::find(std::string_view key) const {
    auto it = values_.find(key);
    // Points into the map: later insertions leave it valid, but a set on the same key changes what
    // it points at.
    return it == values_.end() ? nullptr : &it->second;
}

bool MemoryStore::set(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // A new key counts as a change even when its value is 0 or "", and has() is true from then
        // on.
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (sameValue(it->second, value)) return false;
    it->second = std::move(value);
    return true;
}

std::int32_t MemoryStore::getInt(std::string_view key) const {
    const StoreValue* v = find(key);
    const std::int32_t* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : 0;
}

float MemoryStore::getFloat(std::string_view key) const {
    const StoreValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

std::string MemoryStore::getString(std::string_view key) const {
    const StoreValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

bool MemoryStore::has(std::string_view key) const { return find(key) != nullptr; }

void MemoryStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void MemoryStore::setFloat(std::string_view key, float value) { set(key, value); }
void MemoryStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

std::vector<StoreEntry> MemoryStore::entries() const {
    std::vector<StoreEntry> out;
    out.reserve(values_.size());
    // The map's own order is what makes the result sorted by key.
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace bh
