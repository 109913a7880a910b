#pragma once
// A KeyValueStore that lives in memory only: tests use it in place of the profile, and
// SqliteStore keeps one as its mirror so that reads never touch the disk.

#include "platform/store/KeyValueStore.h"

#include <functional>
#include <map>

namespace bh {

class MemoryStore final : public KeyValueStore {
public:
    std::int32_t getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool has(std::string_view key) const override;

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    std::vector<StoreEntry> entries() const override;

    // The stored value, or null when the key is absent.
    const StoreValue* find(std::string_view key) const;
    // Stores `value` under `key` whatever type the key held; returns false when the key already
    // held exactly this value (same type, same bits), so a caller can skip redundant work.
    bool set(std::string_view key, StoreValue value);
    std::size_t size() const { return values_.size(); }

private:
    // std::less<> lets a string_view look a key up without building a std::string.
    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace bh
