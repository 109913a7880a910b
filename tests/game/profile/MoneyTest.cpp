/*
 * Checks that addMoney gives the exact sum when it fits an int and stops at the nearer int limit
 * when it does not.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/profile/Money.h"

namespace bh::profile {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr long long kHugest = std::numeric_limits<long long>::max();
constexpr long long kTiniest = std::numeric_limits<long long>::min();

struct Case {
    int balance;
    long long change;
    int after;
};

TEST(Money, AChangeSaturatesAtTheIntRangeAndNeverWraps) {
    // kMax - 3500 plus 3500 lands exactly on kMax, and 3501 is held there. In kMin + 2LL * kMax
    // the change alone overflows an int, yet the sum is kMax - 1, so the change must not be
    // narrowed before adding.
    const Case cases[] = {
        {5000, 3500, 8500},          {5000, -8000, -3000},        {kMax, 3500, kMax},
        {kMax - 3500, 3500, kMax},   {kMax - 3500, 3501, kMax},   {kMin, -500, kMin},
        {kMin + 500, -500, kMin},    {kMin + 500, -501, kMin},    {kMin, kMax, -1},
        {kMax, kMin, -1},            {kMin, 2LL * kMax, kMax - 1}, {kMin, kHugest, kMax},
        {kMax, kTiniest, kMin},      {0, kHugest, kMax},          {0, kTiniest, kMin},
        {kMax, -static_cast<long long>(kMin), kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(addMoney(c.balance, c.change), c.after) << c.balance << " + " << c.change;
}

}  // namespace
}  // namespace bh::profile
