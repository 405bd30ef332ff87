#pragma once

#include <cstdint>
#include <random>

namespace purrnal {

/// The one source of random numbers of a Runtime, owned by it and seeded once; a test seeds it to replay a
/// run. The engine (64-bit Mersenne Twister) and the mappings below are fixed, so one seed gives the same
/// numbers with every compiler and standard library.
class Random {
public:
    /// A source whose whole sequence follows from `seed`.
    explicit Random(uint64_t seed);

    /// A uniform integer in [minInclusive, maxExclusive): range(0, 8) is one of 0..7. Returns
    /// minInclusive when the range is empty (maxExclusive <= minInclusive).
    int range(int minInclusive, int maxExclusive);
    /// A uniform real in [min, max], both ends included (one of 2^24 evenly spaced values); min when
    /// max <= min.
    float rangeFloat(float min, float max);

private:
    std::mt19937_64 m_engine;
};

} // namespace purrnal
