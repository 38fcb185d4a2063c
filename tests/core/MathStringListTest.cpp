/*
 * Checks number, string and list helpers against fixed inputs, many of them in tables whose rows
 * pair an input with its expected result. The values sit at the edges: rounding ties, angles
 * beyond a full turn, range ends, equal distances and empty lists. Results that depend on chance
 * are compared as sets, sizes or permutations, since their order cannot be predicted.
 */
#include "core/ListExt.h"
#include "core/MathExtensions.h"
#include "core/StringExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Platform::Vec2;
using namespace Tamsel;

TEST(MathExtensions, RoundTiesToEvenHundredth) {
    struct Case {
        float in, out;
    };
    // 0.125, 0.375 and 0.625 are exact in binary, so they are true ties: 12.5, 37.5 and 62.5
    // hundredths go to the even 12, 38 and 62. 1.005 gives 1 either way, as the stored float lies
    // just below it and a product of 100.5 would go to the even 100.
    const Case cases[] = {{0.125f, 0.12f}, {0.375f, 0.38f}, {0.625f, 0.62f}, {1.005f, 1.0f}, {2.3456f, 2.35f},
                          {-0.125f, -0.12f}, {-0.375f, -0.38f}, {-2.3449f, -2.34f}, {100.0f, 100.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MathExtensions::Round(c.in), c.out) << c.in;
}

TEST(MathExtensions, SecToStringDropsHours) {
    struct Case {
        int sec;
        const char* text;
    };
    // Minutes are not padded, seconds are. 3725 s is 1 h 2 min 5 s and shows as 2:05; a full hour
    // shows as 0:00.
    const Case cases[] = {{59, "0:59"}, {3725, "2:05"}, {0, "0:00"}, {60, "1:00"}, {3599, "59:59"}, {3600, "0:00"}, {605, "10:05"}};
    for (const Case& c : cases) EXPECT_EQ(MathExtensions::SecToString(c.sec), c.text) << c.sec;
}

TEST(MathExtensions, AnglesAndClamps) {
    EXPECT_FLOAT_EQ(MathExtensions::AngleBetween(1, 0, 0), 0);
    EXPECT_NEAR(MathExtensions::AngleBetween(0, 1, 0), 90, 1e-4);
    // The direction straight down comes out as 270 and not -90: results are brought into one
    // positive turn.
    EXPECT_NEAR(MathExtensions::AngleBetween(0, -1, 0), 270, 1e-4);
    // The third argument is added to the direction: 180 + 90.
    EXPECT_NEAR(MathExtensions::AngleBetween(-1, 0, 90), 270, 1e-4);
    EXPECT_NEAR(MathExtensions::AngleBetween(0, 1, 300), 30, 1e-3);   // 390 mod 360

    // The angle is wrapped into one turn before it is clamped: -30 becomes 330 and 400 becomes 40.
    // Clamping alone would give 0 and 360.
    EXPECT_FLOAT_EQ(MathExtensions::ClampAngle(-30, 0, 360), 330);
    EXPECT_FLOAT_EQ(MathExtensions::ClampAngle(400, 0, 360), 40);
    EXPECT_FLOAT_EQ(MathExtensions::ClampAngle(200, 0, 90), 90);

    EXPECT_EQ(MathExtensions::Clamp(5, 0, 3), 3);
    EXPECT_EQ(MathExtensions::Clamp(-1, 0, 3), 0);
    // Works for types that can be ordered, not just numbers.
    EXPECT_EQ(MathExtensions::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
    EXPECT_EQ(MathExtensions::Flip(4), -4);
    // Both ends belong to the range.
    EXPECT_TRUE(MathExtensions::IsWithin(3, 3, 5));
    EXPECT_TRUE(MathExtensions::IsWithin(5, 3, 5));
    EXPECT_FALSE(MathExtensions::IsWithin(5.1f, 3.0f, 5.0f));
}

TEST(MathExtensions, NearestPointKeepsFirstOfEquals) {
    const std::vector<Vec2> points{{0, 0}, {10, 0}, {-10, 0}, {4, 4}};
    EXPECT_EQ(MathExtensions::GetNearestPointf({6, 0}, points), (Vec2{10, 0}));
    // The distance to {4, 4} is about 1.4, to {10, 0} about 5.8.
    EXPECT_EQ(MathExtensions::GetNearestPointf({5, 3}, points), (Vec2{4, 4}));
    // Both points are 5 away, so the earlier one in the list wins.
    EXPECT_EQ(MathExtensions::GetNearestPointf({0, 5}, std::vector<Vec2>{{5, 5}, {-5, 5}}), (Vec2{5, 5}));
    // With no candidates the query point itself comes back.
    EXPECT_EQ(MathExtensions::GetNearestPointf({7, 7}, std::vector<Vec2>{}), (Vec2{7, 7}));

    const std::vector<Vec2Int> cells{{0, 0}, {3, 0}, {0, 3}};
    // Squared distances are 5, 2 and 8.
    EXPECT_EQ(MathExtensions::GetNearestPointi({2, 1}, cells), (Vec2Int{3, 0}));
    EXPECT_EQ(MathExtensions::GetNearestPointi({1, 1}, cells), (Vec2Int{0, 0}));
}

TEST(MathExtensions, RandomValuesStayInHalfOpenRange) {
    const auto values = MathExtensions::GetRandomValue(3, 6, 300);
    ASSERT_EQ(values.size(), 300u);
    const std::set<int> seen(values.begin(), values.end());
    // With even draws, the chance that one of the three values is missing after 300 draws is below
    // 1 in 10^50.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));   // 6 is never drawn; 300 draws reach every value
    EXPECT_TRUE(MathExtensions::GetRandomValue(0, 10, 0).empty());
    // Two generators are seeded differently.
    EXPECT_NE(MathExtensions::GetRandomValue(0, 1 << 30, 4), MathExtensions::GetRandomValue(0, 1 << 30, 4));
}

TEST(MathExtensions, UniqueRandomValuesAreDistinctAndAvoidExceptions) {
    const std::vector<int> exception{2, 4};
    const auto values = MathExtensions::GetUniqueRandomValueArr(0, 8, 6, exception);
    ASSERT_EQ(values.size(), 6u);
    const std::set<int> distinct(values.begin(), values.end());
    // 0 to 7 without 2 and 4 leaves exactly as many values as are asked for.
    EXPECT_EQ(distinct, (std::set<int>{0, 1, 3, 5, 6, 7}));   // the only six admissible values

    // count is clamped to [0, max].
    EXPECT_EQ(MathExtensions::GetUniqueRandomValue(0, 3, 10).size(), 3u);
    // A negative count is raised to 0.
    EXPECT_TRUE(MathExtensions::GetUniqueRandomValue(0, 3, -2).empty());
    // More than the range can give: every admissible value once, instead of drawing for ever.
    const auto all = MathExtensions::GetUniqueRandomValue(5, 9, 9, std::vector<int>{6});
    // 9 is outside the range and 6 is excepted, so three values remain although nine were
    // requested.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{5, 7, 8}));
    // An empty range gives an empty result even when a value is asked for.
    EXPECT_TRUE(MathExtensions::GetUniqueRandomValue(4, 4, 1).empty());
}

TEST(StringExt, EqualityAndMatchKinds) {
    EXPECT_TRUE(StringExt::IsEqual("Home", "HOME"));
    EXPECT_FALSE(StringExt::IsEqual("Home", "Homes"));
    struct Case {
        const char *lhs, *rhs;
        ComparisonType type;
        bool result;
    };
    // Match and NotEqual ignore case, while Contain, StartsWith and EndsWith respect it. The last
    // row passes a value outside the enumeration, which matches nothing, not even equal strings.
    const Case cases[] = {
        {"Home", "home", ComparisonType::Match, true},   {"Home", "hom", ComparisonType::Match, false},
        {"Home", "om", ComparisonType::Contain, true},   {"Home", "OM", ComparisonType::Contain, false},
        {"Home", "Ho", ComparisonType::StartsWith, true}, {"Home", "ho", ComparisonType::StartsWith, false},
        {"Home", "me", ComparisonType::EndsWith, true},   {"Home", "ME", ComparisonType::EndsWith, false},
        {"Home", "HOME", ComparisonType::NotEqual, false}, {"Home", "Away", ComparisonType::NotEqual, true},
        {"Home", "Home", static_cast<ComparisonType>(9), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExt::Matches(c.lhs, c.rhs, c.type), c.result) << c.lhs << " / " << c.rhs << " / " << static_cast<int>(c.type);
}

TEST(ListExt, SwapShuffleAndComparisons) {
    std::vector<int> list{1, 2, 3, 4};
    ListExt::Swap(list, 0, 3);
    EXPECT_EQ(list, (std::vector<int>{4, 2, 3, 1}));
    ListExt::Swap(list, 0, 9);   // out of range: logged, nothing changes
    EXPECT_EQ(list, (std::vector<int>{4, 2, 3, 1}));

    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[static_cast<std::size_t>(i)] = i;
    std::vector<int> shuffled = many;
    ListExt::Shuffle(shuffled);
    // No element is lost or doubled by the shuffle.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), many.begin()));
    EXPECT_NE(shuffled, many);   // 1 in 50! of failing

    EXPECT_TRUE(ListExt::IsEqual(std::vector<int>{1, 2}, std::vector<int>{1, 2}));
    EXPECT_FALSE(ListExt::IsEqual(std::vector<int>{1, 2}, std::vector<int>{2, 1}));
    EXPECT_TRUE(ListExt::IsContain(std::vector<int>{1, 2, 3}, std::vector<int>{3, 1}, false));
    // The last argument asks for equal length as well: two values against three fail, while the
    // same three in another order pass.
    EXPECT_FALSE(ListExt::IsContain(std::vector<int>{1, 2, 3}, std::vector<int>{3, 1}, true));
    EXPECT_TRUE(ListExt::IsContain(std::vector<int>{1, 2, 3}, std::vector<int>{3, 1, 2}, true));
    EXPECT_FALSE(ListExt::IsContain(std::vector<int>{1, 2}, std::vector<int>{5}, false));

    int a = 1, b = 2;
    EXPECT_EQ(ListExt::GetNullable(std::vector<int*>{nullptr, &a, &b}), &a);
    // A list of nothing but nulls gives null.
    EXPECT_EQ(ListExt::GetNullable(std::vector<int*>{nullptr}), nullptr);
}
