#pragma once
// The persistent key-value store behind the player profile.
//
// Keys are case-sensitive strings; a value is a 32-bit int, a 32-bit float or a string.
// Reading an absent key (or a key stored with another type) yields 0, 0.0f or "".
// A write is visible to every later read at once. All calls come from the main thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bh {

using StoreValue = std::variant<std::int32_t, float, std::string>;

struct StoreEntry {
    std::string key;
    StoreValue value;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::int32_t getInt(std::string_view key) const = 0;
    virtual float getFloat(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual bool has(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // Every entry, sorted by key (for `backhaul profile dump` and tests).
    virtual std::vector<StoreEntry> entries() const = 0;

    // A quiet moment (a scene load): the store may fold its journal into the main file here.
    virtual void maintenance() {}
};

}  // namespace bh
