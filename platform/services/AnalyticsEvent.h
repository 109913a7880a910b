#pragma once
// One analytics event as the game logged it: a name, and at most one named whole number.

#include <optional>
#include <string>

namespace bh {

struct AnalyticsParameter {
    std::string name;
    int value = 0;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
    std::string name;
    std::optional<AnalyticsParameter> parameter;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace bh
