#include "game/profile/Money.h"

#include <algorithm>
#include <limits>

namespace bh::profile {

int addMoney(int balance, long long change) {
    constexpr long long kLowest = std::numeric_limits<int>::min();
    constexpr long long kHighest = std::numeric_limits<int>::max();
    // No change wider than the int range itself can matter; clamping it first keeps the sum in range.
    const long long sum = static_cast<long long>(balance) + std::clamp(change, kLowest - kHighest, kHighest - kLowest);
    return static_cast<int>(std::clamp(sum, kLowest, kHighest));
}

}  // namespace bh::profile
