#include "platform/core/DebugLog.h"

#include <algorithm>

namespace bh {

void DebugLog::write(std::string_view line) {
    // Bounded so a chatty component cannot grow memory for hours of play.
    constexpr std::size_t kKeep = 10000;
    if (lines_.size() >= kKeep) lines_.erase(lines_.begin(), lines_.begin() + kKeep / 2);
    lines_.emplace_back(line);
    if (sink_) sink_(line);
}

bool DebugLog::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace bh
