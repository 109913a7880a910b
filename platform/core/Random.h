#pragma once
// Seedable random numbers; a run with the same seed and inputs is the same run.

#include <cstdint>
#include <random>

namespace bh {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // A float in [min, max] (both inclusive, as level designers expect of a range).
    float range(float min, float max);
    // An int in [min, maxExclusive); returns min when the range is empty.
    int range(int min, int maxExclusive);
    // A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace bh
