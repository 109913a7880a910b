// The angle helpers every heading, steering wheel and look limit goes through.
#include <gtest/gtest.h>

#include "platform/core/Euler.h"

namespace bh {
namespace {

struct WrapCase {
    float degrees;
    float expected;
};

TEST(Angles, WrapDegrees360GivesAHeadingInZeroTo360) {
    const WrapCase cases[] = {
        {0.0f, 0.0f},     {90.5f, 90.5f},  {360.0f, 0.0f},    {725.0f, 5.0f},   {-10.0f, 350.0f},
        {-360.0f, 0.0f},  {-725.0f, 355.0f}, {359.75f, 359.75f},
        // Just below zero, 360 less a hair rounds to 360 itself: it must come back as 0.
        {-1e-6f, 0.0f},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(wrapDegrees360(c.degrees), c.expected) << c.degrees;
}

TEST(Angles, WrapDegrees180GivesTheShorterTurn) {
    const WrapCase cases[] = {
        {0.0f, 0.0f},      {170.0f, 170.0f}, {190.0f, -170.0f}, {-190.0f, 170.0f}, {180.0f, -180.0f},
        {-180.0f, -180.0f}, {350.0f, -10.0f}, {540.0f, -180.0f}, {725.0f, 5.0f},    {-725.0f, -5.0f},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(wrapDegrees180(c.degrees), c.expected) << c.degrees;
}

struct LimitCase {
    float angle;
    float min;
    float max;
    float expected;
};

TEST(Angles, ClampAngleDropsWholeTurnsBeyond360ThenClamps) {
    const LimitCase cases[] = {
        {30.0f, -40.0f, 40.0f, 30.0f},    {400.0f, -40.0f, 40.0f, 40.0f}, {-380.0f, -40.0f, 40.0f, -20.0f},
        {-400.0f, -40.0f, 40.0f, -40.0f}, {725.0f, -40.0f, 40.0f, 5.0f},  {90.0f, -40.0f, 40.0f, 40.0f},
        {-10.0f, 5.0f, 20.0f, 5.0f},      {370.0f, 5.0f, 20.0f, 10.0f},   {100.0f, 5.0f, 20.0f, 20.0f},
        {-350.0f, 5.0f, 20.0f, 5.0f},     {730.0f, 5.0f, 20.0f, 10.0f},
        // Within a turn nothing is wrapped: 350 is not read as -10 (a pitch of 350 clamps high).
        {350.0f, -20.0f, 80.0f, 80.0f},   {360.0f, -20.0f, 80.0f, 80.0f},  {-360.0f, -20.0f, 80.0f, -20.0f},
    };
    for (const LimitCase& c : cases)
        EXPECT_FLOAT_EQ(clampAngle(c.angle, c.min, c.max), c.expected) << c.angle << " in " << c.min << ".." << c.max;
}

}  // namespace
}  // namespace bh
