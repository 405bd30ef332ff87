#include "platform/time/Random.h"

#include <algorithm>

namespace purrnal {

Random::Random(uint64_t seed) : m_engine(seed) {}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Rejection keeps every value equally likely: drop the lowest 2^64 mod n draws, then reduce.
    uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t threshold = (0 - n) % n;
    uint64_t draw = m_engine();
    while (draw < threshold)
        draw = m_engine();
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % n));
}

float Random::rangeFloat(float min, float max) {
    if (max <= min)
        return min;
    constexpr uint64_t kSteps = (uint64_t{1} << 24) - 1;
    double unit = static_cast<double>(m_engine() >> 40) / static_cast<double>(kSteps);
    auto value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    // Rounding to float may step just past an end; the ends themselves stay reachable.
    return std::clamp(value, min, max);
}

} // namespace purrnal
