#pragma once
// A small, fast pseudo-random generator (xoshiro128**) owned by whoever needs random numbers.
// Sequences depend only on the seed; nothing here is fit for secrets.
#include <array>
#include <cstdint>

namespace Platform {

class Random {
public:
    explicit Random(std::uint32_t seed);
    // A generator seeded from the hash of a fresh GUID.
    static Random FromNewGuid();

    // Integer in [a, b); returns a when b <= a. Uniform (no modulo bias).
    int Range(int a, int b);
    // Float in [a, b); returns a when b <= a.
    float RangeFloat(float a, float b);
    // Double in [0, 1).
    double Value01();
    std::uint32_t NextUInt32();

private:
    std::array<std::uint32_t, 4> m_state{};
};

}  // namespace Platform
