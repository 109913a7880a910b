#pragma once
// Reading the computer player's summary out of what the executable printed.

#include <regex>
#include <string>

namespace bh::test {

// The dollar amount of a summary line ("autopilot: tolls paid $500 ..."), or -1 without one.
inline int summaryNumber(const std::string& output, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex("autopilot: " + label + " \\$(-?[0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

}  // namespace bh::test
