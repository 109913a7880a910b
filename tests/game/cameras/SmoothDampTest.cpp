/*
 * Steps smoothDamp() by hand and checks how it approaches a target, stops on it and copes with
 * extreme input. The velocity is passed in and changed by the call, so a caller has to keep it
 * between steps.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/cameras/SmoothDamp.h"

namespace bh::test {
namespace {

TEST(SmoothDamp, ApproachesWithoutPassingAndStopsOnTheTarget) {
    const glm::vec3 target{3.0f, -1.0f, 2.0f};
    glm::vec3 value{0.0f};
    glm::vec3 velocity{0.0f};
    float lastGap = glm::length(target - value);
    for (int i = 0; i < 400; ++i) {
        value = smoothDamp(value, target, velocity, 0.25f, 0.02f);
        const float gap = glm::length(target - value);
        ASSERT_LE(gap, lastGap + 1e-6f) << "step " << i;
        // Never beyond the target along the way it came from.
        ASSERT_GE(glm::dot(target - glm::vec3(0.0f), target - value), -1e-5f) << "step " << i;
        lastGap = gap;
    }
    EXPECT_LT(lastGap, 1e-3f);
}

TEST(SmoothDamp, AStepThatWouldOvershootLandsOnTheTargetAndStops) {
    glm::vec3 velocity{0.0f, 0.0f, 50.0f};  // racing toward the target
    // At a speed of 50 a step of 0.1 would cover 5, but the target is only 1 away.
    const glm::vec3 result = smoothDamp({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, velocity, 0.25f, 0.1f);
    EXPECT_EQ(result, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(velocity, glm::vec3(0.0f));
}

TEST(SmoothDamp, AZeroSmoothingTimeStillGivesAFiniteStep) {
    glm::vec3 velocity{0.0f};
    const glm::vec3 result = smoothDamp({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, velocity, 0.0f, 0.02f);
    // A division by the zero time would show up here as infinity or NaN.
    EXPECT_TRUE(std::isfinite(result.x) && std::isfinite(result.y) && std::isfinite(result.z));
    EXPECT_NEAR(result.x, 1.0f, 1e-3f);
}

TEST(SmoothDamp, NormalisingAVeryShortVectorGivesZero) {
    // A length of 0.000005 counts as zero, which avoids dividing by almost nothing.
    EXPECT_EQ(normalizedOrZero({0.0f, 0.000005f, 0.0f}), glm::vec3(0.0f));
    EXPECT_EQ(normalizedOrZero({0.0f, 0.0f, 4.0f}), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace bh::test
