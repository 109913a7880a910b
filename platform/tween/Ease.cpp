/*
 * Shapes a linear progress with a chosen easing curve, and translates curves to and from their
 * text names. evaluate settles NaN and both ends itself, then hands the values strictly between 0
 * and 1 to shape, which works in double and leans on the power and bounce helpers. The names sit
 * in a table indexed by the enum's value, which both name lookups read. Nothing here keeps state
 * between calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace bh {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;          // overshoot of the back curves (about 10%)
constexpr double kBackInOut = kBack * 1.525;
// Multiplied by 10p in the curves, so one full swing takes 3 / 10 = 0.3 of the progress.
constexpr double kElastic = 2.0 * kPi / 3.0;
constexpr double kElasticInOut = 2.0 * kPi / 4.5;

// Must follow the order of Ease: the index is the enum's value, and the assert below checks the
// count, not the order.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",
    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",
    "InSine",    "OutSine",    "InOutSine",
    "InExpo",    "OutExpo",    "InOutExpo",
    "InCirc",    "OutCirc",    "InOutCirc",
    "InBack",    "OutBack",    "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1, "one name per curve");

// Four parabolas of equal steepness that meet at 1. As n = d * d, the first reaches 1 at p = 1 /
// d; the others dip to 0.75, 0.9375 and 0.984375 in their middle. p = 0.5 falls in the second and
// gives about 0.766.
double outBounce(double p) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (p < 1.0 / d) return n * p * p;
    if (p < 2.0 / d) {
        p -= 1.5 / d;
        return n * p * p + 0.75;
    }
    if (p < 2.5 / d) {
        p -= 2.25 / d;
        return n * p * p + 0.9375;
    }
    p -= 2.625 / d;
    return n * p * p + 0.984375;
}

// Power curves share one shape: in = p^k, out mirrors it, in-out joins halves.
double inPow(double p, int k) { return std::pow(p, k); }
double outPow(double p, int k) { return 1.0 - std::pow(1.0 - p, k); }
// The factor 2^(k-1) brings the first half to 0.5 at p = 0.5, where the second half starts. With k
// = 3, p = 0.25 gives 4 * 0.015625 = 0.0625 and p = 0.75 gives 0.9375.
double inOutPow(double p, int k) {
    return p < 0.5 ? std::pow(2.0, k - 1) * std::pow(p, k) : 1.0 - std::pow(-2.0 * p + 2.0, k) / 2.0;
}

double shape(Ease ease, double p) {
    switch (ease) {
        case Ease::Linear: return p;
        case Ease::InQuad: return inPow(p, 2);
        case Ease::OutQuad: return outPow(p, 2);
        case Ease::InOutQuad: return inOutPow(p, 2);
        case Ease::InCubic: return inPow(p, 3);
        case Ease::OutCubic: return outPow(p, 3);
        case Ease::InOutCubic: return inOutPow(p, 3);
        case Ease::InQuart: return inPow(p, 4);
        case Ease::OutQuart: return outPow(p, 4);
        case Ease::InOutQuart: return inOutPow(p, 4);
        case Ease::InQuint: return inPow(p, 5);
        case Ease::OutQuint: return outPow(p, 5);
        case Ease::InOutQuint: return inOutPow(p, 5);
        case Ease::InSine: return 1.0 - std::cos(p * kPi / 2.0);
        case Ease::OutSine: return std::sin(p * kPi / 2.0);
        case Ease::InOutSine: return -(std::cos(kPi * p) - 1.0) / 2.0;
        // 2^(10p-10) is not 0 at p = 0 (nor its mirror 1 at p = 1): the ends are pinned.
        case Ease::InExpo: return p == 0.0 ? 0.0 : std::pow(2.0, 10.0 * p - 10.0);
        case Ease::OutExpo: return p == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * p);
        case Ease::InOutExpo:
            if (p == 0.0 || p == 1.0) return p;
            return p < 0.5 ? std::pow(2.0, 20.0 * p - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * p + 10.0)) / 2.0;
        // Relies on p staying within 0..1: above 1 the root's argument is negative and the result
        // NaN.
        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - p * p);
        case Ease::OutCirc: return std::sqrt(1.0 - (p - 1.0) * (p - 1.0));
        case Ease::InOutCirc:
            return p < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * p * p)) / 2.0
                           : (std::sqrt(1.0 - std::pow(-2.0 * p + 2.0, 2)) + 1.0) / 2.0;
        // The squared term wins early on, so the curve first goes below 0: about -0.088 at p =
        // 0.5.
        case Ease::InBack: return (kBack + 1.0) * p * p * p - kBack * p * p;
        case Ease::OutBack: return 1.0 + (kBack + 1.0) * std::pow(p - 1.0, 3) + kBack * std::pow(p - 1.0, 2);
        case Ease::InOutBack:
            return p < 0.5 ? (std::pow(2.0 * p, 2) * ((kBackInOut + 1.0) * 2.0 * p - kBackInOut)) / 2.0
                           : (std::pow(2.0 * p - 2.0, 2) * ((kBackInOut + 1.0) * (2.0 * p - 2.0) + kBackInOut) + 2.0) / 2.0;
        case Ease::InElastic:
            return -std::pow(2.0, 10.0 * p - 10.0) * std::sin((10.0 * p - 10.75) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0, -10.0 * p) * std::sin((10.0 * p - 0.75) * kElastic) + 1.0;
        case Ease::InOutElastic:
            return p < 0.5 ? -(std::pow(2.0, 20.0 * p - 10.0) * std::sin((20.0 * p - 11.125) * kElasticInOut)) / 2.0
                           : (std::pow(2.0, -20.0 * p + 10.0) * std::sin((20.0 * p - 11.125) * kElasticInOut)) / 2.0 + 1.0;
        case Ease::InBounce: return 1.0 - outBounce(1.0 - p);
        case Ease::OutBounce: return outBounce(p);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: p = 0.25 gives (1 -
            // outBounce(0.5)) / 2, about 0.117.
            return p < 0.5 ? (1.0 - outBounce(1.0 - 2.0 * p)) / 2.0 : (1.0 + outBounce(2.0 * p - 1.0)) / 2.0;
    }
    // Reached only by a value outside the enumerators, which then plays as linear.
    return p;
}

}  // namespace

float evaluate(Ease ease, float progress) {
    // The ends are exact for every curve (a tween must land on its target), and NaN counts as 0.
    if (!(progress > 0.0f)) return 0.0f;
    if (progress >= 1.0f) return 1.0f;
    return static_cast<float>(shape(ease, static_cast<double>(progress)));
}

// A negative value wraps to a huge index, so one comparison covers both sides; out of range gives
// an empty view.
std::string_view easeName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace bh
