/*
 * Checks the small value types that hold counts, ranges, times, grid cells and image placement,
 * each built directly with no scene or fixture. The tests fix their limits, what a copy takes over
 * and what a reset returns to. RangeData carries the most state, because its first use corrects
 * its own ends, and TimeData is built from two such ranges.
 */
#include "core/CapacityData.h"
#include "core/GridData.h"
#include "core/ImageData.h"
#include "core/RangeData.h"
#include "core/TimeData.h"

#include <gtest/gtest.h>

using namespace Tamsel;

TEST(CapacityData, AddsUpToMaxAndRemovesDownToZero) {
    CapacityData capacity(3);
    EXPECT_FALSE(capacity.IsAny());
    EXPECT_TRUE(capacity.Add());
    EXPECT_TRUE(capacity.Add());
    EXPECT_TRUE(capacity.Add());
    EXPECT_TRUE(capacity.IsFull());
    // A refused Add leaves the count at 3, just as a refused Remove below leaves it at 0.
    EXPECT_FALSE(capacity.Add());
    EXPECT_EQ(capacity.Cur(), 3);

    CapacityData empty(3);
    EXPECT_FALSE(empty.Remove());
    EXPECT_EQ(empty.Cur(), 0);
    EXPECT_TRUE(capacity.Remove());
    EXPECT_EQ(capacity.Cur(), 2);
    EXPECT_TRUE(capacity.IsAny());
}

TEST(CapacityData, ResetReturnsToStartingValueAndCopiesStartFromCurrent) {
    CapacityData capacity(5, 2);
    capacity.Add();
    capacity.Add();
    // Two Adds took the count from 2 to 4; Reset goes back to the constructor's 2, not to zero.
    capacity.Reset();
    EXPECT_EQ(capacity.Cur(), 2);

    capacity.Add();   // 3
    CapacityData copy(capacity);
    EXPECT_EQ(copy.Max(), 5);
    EXPECT_EQ(copy.Cur(), 3);
    copy.Remove();
    copy.Remove();
    copy.Reset();
    EXPECT_EQ(copy.Cur(), 3);   // the copy starts from the value it was copied at
    // The copy has its own starting value, so the original still resets to 2.
    capacity.Reset();
    EXPECT_EQ(capacity.Cur(), 2);
}

TEST(RangeData, ClampsOnceOnFirstUse) {
    struct Case {
        float min, max, clampedMin, clampedMax;
    };
    // Both ends are held within 0 to 1000, and then max may not lie below min: 1200..1500
    // collapses to 1000..1000.
    const Case cases[] = {
        {-5, 2000, 0, 1000},
        {3, 1, 3, 3},        // max raised to the minimum
        {1200, 1500, 1000, 1000},
        {0.5f, 0.75f, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        RangeData range(c.min, c.max);
        // The draw triggers the clamping, so the ends are compared only after it.
        const float v = range.GetRand();
        EXPECT_FLOAT_EQ(range.m_min, c.clampedMin) << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(range.m_max, c.clampedMax) << c.min << ".." << c.max;
        EXPECT_GE(v, range.m_min);
        EXPECT_LE(v, range.m_max);
        EXPECT_TRUE(range.m_hasClamped);
    }

    // Once clamped, later changes are taken as they are.
    RangeData range(1, 2);
    // Sets the flag that stops later clamping, so -10 survives below although it lies under the
    // lower limit of 0.
    range.Clamp();
    range.m_min = -10;
    range.m_max = -10;
    EXPECT_FLOAT_EQ(range.GetRand(), -10);
}

TEST(RangeData, EqualEndsGiveMaxAndOthersDrawInsideHalfOpenRange) {
    EXPECT_FLOAT_EQ(RangeData(2, 2).GetRand(), 2);
    EXPECT_FLOAT_EQ(RangeData(7).GetRand(), 7);
    EXPECT_FLOAT_EQ(RangeData(100, 100.00001f).GetRand(), 100.00001f);   // within the relative tolerance

    // Both outer quarters of 1..3 must be hit; with 400 even draws, missing one is practically
    // impossible. A new range per pass makes each draw a first use.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 400; ++i) {
        RangeData range(1, 3);
        const float v = range.GetRand();
        ASSERT_GE(v, 1.0f);
        ASSERT_LT(v, 3.0f);
        sawLow = sawLow || v < 1.5f;
        sawHigh = sawHigh || v > 2.5f;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "draws should spread over the range";
}

TEST(TimeData, ConstructorsBuildSingleValueRanges) {
    // One number gives a range with equal ends, and a delay left out becomes 0..0.
    TimeData a(1.5f);
    EXPECT_FLOAT_EQ(a.m_duration.m_min, 1.5f);
    EXPECT_FLOAT_EQ(a.m_duration.m_max, 1.5f);
    EXPECT_FLOAT_EQ(a.m_delay.m_min, 0);
    EXPECT_FLOAT_EQ(a.m_delay.m_max, 0);
    TimeData b(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(b.m_delay.m_min, 0.25f);
    EXPECT_FLOAT_EQ(b.m_delay.m_max, 0.25f);
    TimeData c(RangeData(1, 2), RangeData(0, 0.5f));
    EXPECT_FLOAT_EQ(c.m_duration.m_max, 2);
    EXPECT_FLOAT_EQ(c.m_delay.m_max, 0.5f);
}

TEST(GridData, IndexerAndEquality) {
    GridData cell(2, 7);
    EXPECT_EQ(cell[0], 2);
    EXPECT_EQ(cell[1], 7);
    EXPECT_EQ(cell[5], 7);   // any other index is the column
    // The indexer returns a reference, so this assignment writes m_row itself.
    cell[0] = 4;
    EXPECT_EQ(cell.m_row, 4);
    EXPECT_TRUE(cell.IsEqual(GridData(4, 7)));
    EXPECT_FALSE(cell.IsEqual(GridData(7, 4)));
}

TEST(ImageData, CopyConstructorTakesPlacementOfOther) {
    ImageData a("star", {10, 20}, {30, 40}, 45);
    // Only the sprite name comes from the first argument; position, size and rotation come from a.
    ImageData b("moon", a);
    EXPECT_EQ(b.m_spriteName, "moon");
    EXPECT_EQ(b.m_pos, (Platform::Vec2{10, 20}));
    EXPECT_EQ(b.m_size, (Platform::Vec2{30, 40}));
    EXPECT_FLOAT_EQ(b.m_rotation, 45);
}
