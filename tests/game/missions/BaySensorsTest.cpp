// The four corner sensors shared by the loading bay and the level's target bay.
#include <array>
#include <utility>

#include <gtest/gtest.h>

#include "game/missions/BaySensors.h"

namespace bh {
namespace {

// Puts sensor n at index n - 1, so all four flags can be compared at once.
std::array<bool, 4> read(const BaySensors& s) { return {s.t1, s.t2, s.t3, s.t4}; }

TEST(BaySensors, EachNumberSetsOnlyItsOwnSensorAndOthersSetNone) {
    // The values 0, 5 and -1 lie outside the valid numbers 1 to 4 and must change nothing.
    const std::pair<int, std::array<bool, 4>> cases[] = {
        {1, {true, false, false, false}}, {2, {false, true, false, false}}, {3, {false, false, true, false}},
        {4, {false, false, false, true}}, {0, {false, false, false, false}}, {5, {false, false, false, false}},
        {-1, {false, false, false, false}},
    };
    for (const auto& [number, expected] : cases) {
        BaySensors s;
        s.setSensor(number, true);
        EXPECT_EQ(read(s), expected) << "sensor " << number;
    }
}

TEST(BaySensors, TheTrailerIsInOnlyWhileAllFourAreSet) {
    BaySensors s;
    // Checked before each new sensor is set, so it covers none, one, two and three set.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(s.allSensors()) << n - 1 << " set";
        s.setSensor(n, true);
    }
    EXPECT_TRUE(s.allSensors());
    // The result follows the current flags and is not remembered: clearing one sensor ends it, and
    // setting that sensor again restores it.
    s.setSensor(2, false);
    EXPECT_FALSE(s.allSensors());
    s.setSensor(2, true);
    EXPECT_TRUE(s.allSensors());
}

}  // namespace
}  // namespace bh
