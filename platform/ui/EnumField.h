#pragma once
// Reading an enum field that content writes as one of its names ("LeftToRight").

#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"

namespace bh {

template <class E, std::size_t N>
using EnumNames = std::array<std::pair<const char*, E>, N>;

// Returns "" or the complaint, as field codecs do.
template <class E, std::size_t N>
std::string readEnumName(const nlohmann::json& j, E& out, const EnumNames<E, N>& names) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (const auto& [name, value] : names)
            if (s == name) {
                out = value;
                return {};
            }
    }
    std::string expected = "one of";
    for (std::size_t i = 0; i < N; ++i) expected += std::string(i ? ", " : " ") + names[i].first;
    return expectedGot(expected, j);
}

}  // namespace bh
