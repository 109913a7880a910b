/*
 * Checks evaluate() and the conversion between Ease values and their names. Properties that must
 * hold for the whole enum, such as exact ends and unique names, are tested by looping over
 * everyEase(). A table of single points then ties the curves to numbers worked out from their
 * formulas, and a last test checks the midpoint of the in-out curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/tween/Ease.h"

namespace bh {
namespace {

// Relies on the enumerators running from 0 without gaps up to InOutBounce. A curve added after
// InOutBounce would escape these tests until the bound is moved.
std::vector<Ease> everyEase() {
    std::vector<Ease> all;
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

TEST(Ease, EveryCurveStartsExactlyAtZeroAndEndsExactlyAtOne) {
    for (Ease e : everyEase()) {
        SCOPED_TRACE(std::string(easeName(e)));
        // Equality is exact on purpose. The formula 2^(10p − 10) alone gives about 0.00098 at p =
        // 0, so a curve like InExpo must treat its ends separately.
        EXPECT_EQ(evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.0f), 1.0f);
        // Progress outside 0..1 is clamped rather than extrapolated.
        EXPECT_EQ(evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(evaluate(e, 1.5f), 1.0f);
    }
}

TEST(Ease, NamesAreTheEnumNamesAndReadBack) {
    std::set<std::string_view> seen;
    for (Ease e : everyEase()) {
        // insert() reports false for a name already in the set, which catches two curves sharing
        // one name.
        EXPECT_TRUE(seen.insert(easeName(e)).second) << easeName(e);
        EXPECT_EQ(easeFromName(easeName(e)), e);
    }
    EXPECT_EQ(easeName(Ease::Linear), "Linear");
    EXPECT_EQ(easeName(Ease::InOutQuad), "InOutQuad");
    EXPECT_EQ(easeName(Ease::OutElastic), "OutElastic");
    EXPECT_EQ(easeName(Ease::InOutBounce), "InOutBounce");
    // Lookup is case-sensitive and needs the whole name; a miss gives nullopt and not some default
    // curve.
    EXPECT_EQ(easeFromName("outQuad"), std::nullopt);
    EXPECT_EQ(easeFromName("Quad"), std::nullopt);
    EXPECT_EQ(easeFromName(""), std::nullopt);
}

// One sample of a curve: the progress p goes in, and expected is the result in double precision.
struct Point {
    Ease ease;
    float p;
    double expected;
};

TEST(Ease, CurvesFollowTheirClosedFormulas) {
    // r2 is the sine and cosine of 45°, and r3 is √(1 − 0.5²), the height of the unit circle at
    // 0.5.
    const double r2 = std::sqrt(2.0) / 2.0;
    const double r3 = std::sqrt(3.0) / 2.0;
    // Second halves and mirrored curves follow from the others: InBounce at 0.5 is 1 − 0.765625 =
    // 0.234375, and InOutBounce at 0.25 is half of that, 0.1171875. InOutBack uses c = 1.70158 ·
    // 1.525 = 2.5949095, so at 0.25 it gives 0.25 · (3.5949095 · 0.5 − 2.5949095) / 2 =
    // −0.09968184375.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::InQuad, 0.3f, 0.09},            // p²
        {Ease::OutQuad, 0.3f, 0.51},           // 1 − (1 − p)²
        {Ease::InOutQuad, 0.25f, 0.125},       // 2p²
        {Ease::InOutQuad, 0.75f, 0.875},
        {Ease::InCubic, 0.5f, 0.125},
        {Ease::OutCubic, 0.5f, 0.875},
        {Ease::InOutCubic, 0.25f, 0.0625},     // 4p³
        {Ease::InQuart, 0.5f, 0.0625},
        {Ease::OutQuart, 0.5f, 0.9375},
        {Ease::InOutQuart, 0.75f, 0.96875},    // 1 − (2 − 2p)⁴ / 2
        {Ease::InQuint, 0.5f, 0.03125},
        {Ease::OutQuint, 0.5f, 0.96875},
        {Ease::InOutQuint, 0.25f, 0.015625},   // 16p⁵
        {Ease::InSine, 0.5f, 1.0 - r2},        // 1 − cos(pπ/2)
        {Ease::OutSine, 0.5f, r2},             // sin(pπ/2)
        {Ease::InOutSine, 0.25f, (1.0 - r2) / 2.0},
        {Ease::InExpo, 0.5f, 0.03125},         // 2^(10p − 10)
        {Ease::OutExpo, 0.5f, 0.96875},        // 1 − 2^(−10p)
        {Ease::InOutExpo, 0.25f, 0.015625},
        {Ease::InOutExpo, 0.75f, 0.984375},
        {Ease::InCirc, 0.5f, 1.0 - r3},        // 1 − √(1 − p²)
        {Ease::OutCirc, 0.5f, r3},             // √(1 − (p − 1)²)
        {Ease::InOutCirc, 0.25f, (1.0 - r3) / 2.0},
        {Ease::InBack, 0.5f, 2.70158 * 0.125 - 1.70158 * 0.25},  // (c + 1)p³ − cp²
        {Ease::OutBack, 0.5f, 1.0 - 2.70158 * 0.125 + 1.70158 * 0.25},
        {Ease::InOutBack, 0.25f, -0.09968184375},
        {Ease::InElastic, 0.5f, -0.015625},    // −2^(−5)·sin(−690°)
        {Ease::OutElastic, 0.5f, 1.015625},    // 2^(−5)·sin(510°) + 1
        {Ease::InOutElastic, 0.25f, 0.0119694444},
        {Ease::OutBounce, 0.5f, 0.765625},     // 7.5625(p − 1.5/2.75)² + 0.75
        {Ease::OutBounce, 1.0f / 2.75f, 1.0},  // the first bounce touches the end
        {Ease::InBounce, 0.5f, 0.234375},
        {Ease::InOutBounce, 0.25f, 0.1171875},
    };
    for (const Point& pt : points)
        EXPECT_NEAR(evaluate(pt.ease, pt.p), pt.expected, 1e-6) << easeName(pt.ease) << " at " << pt.p;
}

TEST(Ease, EveryInOutCurveIsHalfwayAtHalfTime) {
    for (Ease e : everyEase()) {
        // Selects curves by the prefix of their name, so a renamed curve would silently drop out
        // of this test.
        if (!easeName(e).starts_with("InOut")) continue;
        EXPECT_NEAR(evaluate(e, 0.5f), 0.5, 1e-6) << easeName(e);
    }
}

}  // namespace
}  // namespace bh
