/*
 * Draws uniform numbers from one shared engine; an empty range returns min without advancing it.
 */
#include "platform/core/Random.h"

namespace bh {

float Random::range(float min, float max) {
    if (max <= min) return min;
    // The distribution excludes its upper bound, so the bound moves one float up to make max
    // reachable.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
    return d(engine_);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(engine_);
}

}  // namespace bh
