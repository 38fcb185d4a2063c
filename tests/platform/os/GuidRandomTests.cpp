/*
 * Tests GUID text, the hash of such text and the seeded random generator. GUIDs are checked for
 * form and uniqueness, and hashes against fixed values. The generator is checked for repeatable
 * sequences, range limits and a roughly even spread, and finally for seeds taken from new GUIDs.
 */
#include "platform/os/Guid.h"
#include "platform/os/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace Platform {
namespace {

TEST(Guid, NewTextIsAVersion4GuidInLowercaseHex) {
    // xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx, lowercase hex, Y one of 8, 9, a, b.
    const auto isForm = [](const std::string& g) {
        if (g.size() != 36) return false;
        for (std::size_t i = 0; i < g.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // Rejects both a missing dash at one of the four positions and a stray dash elsewhere.
            if (dash != (g[i] == '-')) return false;
            if (!dash && !((g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f'))) return false;
        }
        return g[14] == '4' && std::string("89ab").find(g[19]) != std::string::npos;
    };
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = Guid::NewText();
        EXPECT_TRUE(isForm(g)) << g;
        EXPECT_TRUE(Guid::IsValidText(g));
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Guid, ValidityAndHash) {
    // Uppercase digits are accepted here, although NewText produces lowercase only.
    EXPECT_TRUE(Guid::IsValidText("3F2B8C1E-5A7D-4E0F-9B12-6C4D2E8F0A31"));
    for (const char* bad : {"", "3f2b8c1e5a7d4e0f9b126c4d2e8f0a31", "3f2b8c1e-5a7d-4e0f-9b12-6c4d2e8f0a3",
                            "3f2b8c1e-5a7d-4e0f-9b12-6c4d2e8f0a3g", "3f2b8c1e_5a7d-4e0f-9b12-6c4d2e8f0a31"})
        EXPECT_FALSE(Guid::IsValidText(bad)) << bad;
    // FNV-1a reference values: stable across runs, so seeds can be reproduced from a logged GUID.
    EXPECT_EQ(Guid::Hash32(""), 2166136261u);
    // Each byte is XORed into the hash, which is then multiplied by 16777619 modulo 2^32. For "a"
    // that is (2166136261 ^ 97) * 16777619, giving 0xE40C292C.
    EXPECT_EQ(Guid::Hash32("a"), 0xE40C292Cu);
    EXPECT_EQ(Guid::Hash32("foobar"), 0xBF9CF968u);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(12345), b(12345), c(12346);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.NextUInt32();
        EXPECT_EQ(x, b.NextUInt32());
        // After the first difference the short circuit stops drawing from c, which is harmless
        // because one difference is enough.
        differs = differs || x != c.NextUInt32();
    }
    EXPECT_TRUE(differs);

    Random r(7);
    std::vector<int> hits(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const int v = r.Range(-2, 4);   // [a, b)
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        // Shifts the values -2 to 3 onto the indexes 0 to 5.
        ++hits[static_cast<std::size_t>(v + 2)];
    }
    for (int h : hits) EXPECT_GT(h, 800);   // every value turns up, roughly evenly (expected 1000)
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 1), 5);
    // The width is 4294967295, which doesn't fit in an int, so it has to be computed in a wider or
    // unsigned type.
    const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());

    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double v = r.Value01();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
        const float f = r.RangeFloat(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LT(f, 0.75f);
    }
    // The mean of 10000 even draws has a standard deviation of about 0.003, so 0.02 leaves ample
    // room.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(Random, ZeroSeedAndGuidSeedWork) {
    Random zero(0);
    std::set<std::uint32_t> values;
    for (int i = 0; i < 10; ++i) values.insert(zero.NextUInt32());
    EXPECT_GT(values.size(), 5u);   // not stuck in the all-zero state
    Random g1 = Random::FromNewGuid(), g2 = Random::FromNewGuid();
    bool differs = false;
    for (int i = 0; i < 4; ++i) differs = differs || g1.NextUInt32() != g2.NextUInt32();
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace Platform
