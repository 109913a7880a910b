#pragma once
// Reads the entries of a hand-written content file (a level, a world map): each getter checks one
// entry and throws ContentError "file: entry: what was expected".

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/level/LevelRoad.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"
#include "platform/content/NullLoadContext.h"
#include "platform/core/Color.h"

namespace bh {

namespace entry_reader {
using nlohmann::json;
inline std::string num(float v) { return LevelRoad::number(v); }

// A number as a message writes it: metres and degrees with one decimal, anything huge as written.
inline std::string shownNumber(const json& j, double v) {
    return std::abs(v) < 1e9 ? num(static_cast<float>(v)) : JsonText::shown(j);
}
}  // namespace entry_reader

// Every complaint names the file and the entry.
class EntryReader {
public:
    using json = nlohmann::json;
    static std::string num(float v) { return entry_reader::num(v); }
    static std::string shownNumber(const json& j, double v) { return entry_reader::shownNumber(j, v); }
    static constexpr float kMaxCoordinate = 100000.0f;  // m from the origin, each way

    // `whole` names the file's top level in messages ("a level").
    explicit EntryReader(const std::string& file, std::string whole = "a level") : file_(file), whole_(std::move(whole)) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw ContentError(file_, where, what);
    }

    const json& object(const json& j, const std::string& where, std::initializer_list<const char*> keys) const {
        if (!j.is_object()) fail(where, expectedGot("an object", j));
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (known) continue;
            std::string list;
            for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            fail(join(where, JsonText::cut(key)),
                 "unknown key (" + (where.empty() ? whole_ : where) + " has " + list + ")");
        }
        return j;
    }
    const json* find(const json& j, const char* key) const { return j.contains(key) ? &j[key] : nullptr; }
    const json& need(const json& j, const std::string& where, const char* key) const {
        if (!j.contains(key)) fail(join(where, key), "missing");
        return j[key];
    }

    float number(const json& j, const std::string& where) const {
        if (!j.is_number()) fail(where, expectedGot("a number", j));
        const double v = j.get<double>();
        if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
            fail(where, JsonText::shown(j) + " is too large a number");
        return static_cast<float>(v);
    }
    float number(const json& j, const std::string& where, float lo, float hi, const char* unit = "") const {
        if (!j.is_number()) fail(where, expectedGot("a number", j));
        const double v = j.get<double>();
        // Compared as the float it becomes, as the level's values are kept.
        const bool fits = std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max());
        const float f = fits ? static_cast<float>(v) : 0.0f;
        if (!fits || f < lo || f > hi)
            fail(where, shownNumber(j, v) + unit + " is outside " + num(lo) + unit + ".." + num(hi) + unit);
        return f;
    }
    int integer(const json& j, const std::string& where, int lo, int hi) const {
        const std::string range = " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
        // Past 64 bits the reader keeps a whole number as a float: it is still out of range.
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && (d < lo || d > hi)) fail(where, JsonText::shown(j) + range);
        }
        if (!j.is_number_integer()) fail(where, expectedGot("a whole number", j));
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
            fail(where, std::to_string(j.get<std::uint64_t>()) + range);
        const auto v = j.get<long long>();
        if (v < lo || v > hi) fail(where, std::to_string(v) + range);
        return static_cast<int>(v);
    }
    bool boolean(const json& j, const std::string& where) const {
        if (!j.is_boolean()) fail(where, expectedGot("true or false", j));
        return j.get<bool>();
    }
    std::string string(const json& j, const std::string& where) const {
        if (!j.is_string() || j.get_ref<const std::string&>().empty()) fail(where, expectedGot("a non-empty string", j));
        return j.get<std::string>();
    }
    // A point of the world, each coordinate within kMaxCoordinate of the origin.
    glm::vec3 vec3(const json& j, const std::string& where) const {
        if (!j.is_array() || j.size() != 3 || !std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); }))
            fail(where, expectedGot("3 numbers", j));
        return {coordinate(j[0], where), coordinate(j[1], where), coordinate(j[2], where)};
    }
    glm::vec2 vec2(const json& j, const std::string& where) const {
        if (!j.is_array() || j.size() != 2 || !std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); }))
            fail(where, expectedGot("2 numbers (x, z)", j));
        return {coordinate(j[0], where), coordinate(j[1], where)};
    }
    float coordinate(const json& j, const std::string& where) const {
        return number(j, where, -kMaxCoordinate, kMaxCoordinate, " m");
    }
    json color(const json& j, const std::string& where) const {
        // Colours are only checked here; the scene reader turns them into materials.
        ComponentRegistry none;
        NullLoadContext ctx(none);
        Color c;
        if (std::string e = FieldCodec<Color>::read(j, c, ctx); !e.empty()) fail(where, e);
        return j;
    }
    const json& array(const json& j, const std::string& where) const {
        if (!j.is_array()) fail(where, expectedGot("an array", j));
        return j;
    }

    static std::string join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string at(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

private:
    const std::string& file_;
    std::string whole_;
};

}  // namespace bh
