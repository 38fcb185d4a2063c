/*
 * Generates repeatable pseudo-random numbers from a 32-bit seed. The constructor expands the seed
 * into four state words, NextUInt32 advances them, and the integer and floating-point methods
 * build on its output. Calls consume differing numbers of draws, so a sequence repeats only if the
 * same calls are made in the same order.
 */
#include "platform/os/Random.h"

#include "platform/os/Guid.h"

#include <cmath>

namespace Platform {
namespace {

// k must be from 1 to 31, because shifting a 32-bit value by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix32: spreads one 32-bit seed over the four state words (never all zero).
std::uint32_t SplitMix32(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

Random::Random(std::uint32_t seed) {
    std::uint32_t x = seed;
    for (auto& word : m_state) word = SplitMix32(x);
    // An all-zero state would stay zero and return 0 for ever.
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) m_state[0] = 1;
}

Random Random::FromNewGuid() { return Random(Guid::Hash32(Guid::NewText())); }

// xoshiro128**
std::uint32_t Random::NextUInt32() {
    // The result and t both need the old m_state[1], so they are taken before the state changes.
    const std::uint32_t result = Rotl(m_state[1] * 5, 7) * 9;
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, as b - a can overflow an int; the full int range still fits 32 unsigned bits.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-and-reject: uniform without a division in the common case.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the number of low values to redraw. For Range(1, 7) span is 6 and
        // threshold 4: draw 0x80000000 gives low 0 and is redrawn, while 0x80000001 gives low 6
        // and high word 3, so the result is 4.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32));
}

double Random::Value01() {
    const std::uint64_t hi = NextUInt32();
    const std::uint64_t lo = NextUInt32();
    // Keeps the top 53 of 64 bits, as many as a double holds exactly, so the largest result is 1 -
    // 2^-53.
    const std::uint64_t bits53 = ((hi << 32) | lo) >> 11;
    return static_cast<double>(bits53) * (1.0 / 9007199254740992.0);
}

float Random::RangeFloat(float a, float b) {
    if (!(b > a)) return a;
    const float v = a + static_cast<float>(Value01()) * (b - a);
    return v < b ? v : std::nextafter(b, a);   // rounding could land on b
}

}  // namespace Platform
