// Every easing curve against its formula (evaluated independently in double precision) at the
// ends and at inner points on both sides of the InOut switch.
#include "tween/Back.h"
#include "tween/Bounce.h"
#include "tween/CEasings.h"
#include "tween/Circular.h"
#include "tween/Cubic.h"
#include "tween/Elastic.h"
#include "tween/Exponential.h"
#include "tween/Quadratic.h"
#include "tween/Quartic.h"
#include "tween/Quintic.h"
#include "tween/Sinusoidal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace {

using namespace Tamsel::Tween;

// Checks each numbered easing curve against a double-precision formula, against the class function
// that should stand behind its number, and at its two ends. Both tables are indexed by the Easing
// value, so their order must follow the enum and they need an entry for every number below
// kEasingCount. The numbered curves are reached through CEasings::GetEasing, while the Sinusoidal
// and Elastic functions are called directly. The remaining tests pin the fallback for numbers
// without a curve, the float results at branch boundaries and the lack of clamping.
constexpr double kPi = 3.1415927;
constexpr double kS = 1.70158;
// About 2.5949. InOutBack uses this larger overshoot in both of its halves, while InBack and
// OutBack use kS.
constexpr double kS2 = 1.70158 * 1.525;

double P2(double e) { return std::pow(2.0, e); }
// The tolerance is relative: around 1 it accepts about one part in a million. Against 0 the
// relative part can never be met, so only magnitudes below 1e-44 count as zero, and a small
// argument such as 0.0001 still goes through the formula.
bool Near(double k, double a) { return std::fabs(k - a) < std::max(1e-6 * std::max(std::fabs(k), std::fabs(a)), 1e-44); }

double BounceOut(double k) {
    // Four parabolas of equal steepness, with neighbours meeting at 1. The low points of the last
    // three lie at 0.75, 0.9375 and 0.984375. For k = 0.5 the second applies: 7.5625 * 0.04545 *
    // 0.04545 + 0.75 = 0.765625.
    if (k < 1 / 2.75) return 7.5625 * k * k;
    if (k < 2 / 2.75) return 7.5625 * (k - 1.5 / 2.75) * (k - 1.5 / 2.75) + 0.75;
    if (k < 2.5 / 2.75) return 7.5625 * (k - 2.25 / 2.75) * (k - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (k - 2.625 / 2.75) * (k - 2.625 / 2.75) + 0.984375;
}

// The formulas, written out again from the curve table.
const std::function<double(double)> kReference[] = {
    /* Linear      */ [](double k) { return k; },
    /* InQuad      */ [](double k) { return k * k; },
    /* OutQuad     */ [](double k) { return k * (2 - k); },
    /* InOutQuad   */ [](double k) { double j = 2 * k; return j < 1 ? 0.5 * j * j : -0.5 * ((j - 1) * (j - 3) - 1); },
    /* InCubic     */ [](double k) { return k * k * k; },
    /* OutCubic    */ [](double k) { return std::pow(k - 1, 3) + 1; },
    /* InOutCubic  */ [](double k) { double j = 2 * k; return j < 1 ? 0.5 * j * j * j : 0.5 * (std::pow(j - 2, 3) + 2); },
    /* InQuart     */ [](double k) { return std::pow(k, 4); },
    /* OutQuart    */ [](double k) { return 1 - std::pow(k - 1, 4); },
    /* InOutQuart  */ [](double k) { double j = 2 * k; return j < 1 ? 0.5 * std::pow(j, 4) : -0.5 * (std::pow(j - 2, 4) - 2); },
    /* InExpo      */ [](double k) { return Near(k, 0) ? 0.0 : P2(10 * (k - 1)); },
    /* OutExpo     */ [](double k) { return Near(k, 1) ? 1.0 : 1 - P2(-10 * k); },
    /* InOutExpo   */ [](double k) {
        // The ends are answered before the formula because it misses them: at k = 0 it would give
        // 0.5 * 2^-10, about 0.0005, instead of 0.
        if (Near(k, 0)) return 0.0;
        if (Near(k, 1)) return 1.0;
        double j = 2 * k;
        return j < 1 ? 0.5 * P2(10 * (j - 1)) : 0.5 * (2 - P2(-10 * (j - 1)));
    },
    /* InCirc      */ [](double k) { return 1 - std::sqrt(1 - k * k); },
    /* OutCirc     */ [](double k) { return std::sqrt(1 - (k - 1) * (k - 1)); },
    /* InOutCirc   */ [](double k) {
        double j = 2 * k;
        // Switching at j = 1 keeps both square roots real, since j stays within [0, 1] in the
        // first half and j - 2 within [-1, 0] in the second. At k = 0.5 the second half gives 0.5
        // * (0 + 1) = 0.5.
        return j < 1 ? -0.5 * (std::sqrt(1 - j * j) - 1) : 0.5 * (std::sqrt(1 - (j - 2) * (j - 2)) + 1);
    },
    /* InQuint     */ [](double k) { return std::pow(k, 5); },
    /* OutQuint    */ [](double k) { return std::pow(k - 1, 5) + 1; },
    /* InOutQuint  */ [](double k) { double j = 2 * k; return j < 1 ? 0.5 * std::pow(j, 5) : 0.5 * (std::pow(j - 2, 5) + 2); },
    /* InBounce    */ [](double k) { return 1 - BounceOut(1 - k); },
    /* OutBounce   */ [](double k) { return BounceOut(k); },
    /* InOutBounce */ [](double k) { return k < 0.5 ? 0.5 * (1 - BounceOut(1 - 2 * k)) : 0.5 * BounceOut(2 * k - 1) + 0.5; },
    /* InBack      */ [](double k) { return k * k * ((kS + 1) * k - kS); },
    /* OutBack     */ [](double k) { double m = k - 1; return m * m * ((kS + 1) * m + kS) + 1; },
    /* InOutBack   */ [](double k) {
        double j = 2 * k;
        // The bracket is negative for small j, which makes the dip below zero: k = 0.1 gives j =
        // 0.2 and 0.02 * (3.5949 * 0.2 - 2.5949), about -0.0375.
        if (j < 1) return 0.5 * j * j * ((kS2 + 1) * j - kS2);
        double m = j - 2;
        return 0.5 * (m * m * ((kS2 + 1) * m + kS2) + 2);
    },
};

// The class function behind each number, to check that the dispatcher uses the right one.
const std::function<float(float)> kClassCurve[] = {
    [](float k) { return k; },
    Quadratic::In,   Quadratic::Out,   Quadratic::InOut,
    Cubic::In,       Cubic::Out,       Cubic::InOut,
    Quartic::In,     Quartic::Out,     Quartic::InOut,
    Exponential::In, Exponential::Out, Exponential::InOut,
    Circular::In,    Circular::Out,    Circular::InOut,
    Quintic::In,     Quintic::Out,     Quintic::InOut,
    Bounce::In,      Bounce::Out,      Bounce::InOut,
    Back::In,        Back::Out,        Back::InOut,
};

// The inner points also reach each hop of the bounce: 0.25 lies in the first, 0.4 to 0.6 in the
// second, 0.75 and 0.9 in the third, and 1 in the fourth. 0.5 sits exactly on the InOut switch.
const float kPoints[] = {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f};

TEST(Easing, EveryNumberedCurveFollowsItsFormulaAndItsClass) {
    for (int e = 0; e < kEasingCount; ++e) {
        const auto easing = static_cast<Easing>(e);
        for (float k : kPoints) {
            SCOPED_TRACE(std::string(EasingName(easing)) + " at " + std::to_string(k));
            const float got = CEasings::GetEasing(k, easing);
            // The reference works on the same float widened to double, so the tolerance only has
            // to absorb the curve's own float rounding.
            EXPECT_NEAR(got, kReference[e](k), 2e-6);
            // Exact equality works here because the dispatcher should run the very same float
            // function; a neighbouring curve picked by mistake would show up at the inner points.
            EXPECT_EQ(got, kClassCurve[e](k));
        }
    }
}

TEST(Easing, EveryNumberedCurveRunsFromZeroToOne) {
    for (int e = 0; e < kEasingCount; ++e) {
        const auto easing = static_cast<Easing>(e);
        SCOPED_TRACE(EasingName(easing));
        EXPECT_NEAR(CEasings::GetEasing(0.0f, easing), 0.0f, 1e-6);
        EXPECT_NEAR(CEasings::GetEasing(1.0f, easing), 1.0f, 1e-6);
    }
    // The exponential curves hit the ends exactly through the approximate-equality tests.
    for (Easing e : {Easing::InExpo, Easing::OutExpo, Easing::InOutExpo}) {
        EXPECT_EQ(CEasings::GetEasing(0.0f, e), 0.0f);
        EXPECT_EQ(CEasings::GetEasing(1.0f, e), 1.0f);
    }
}

TEST(Easing, CurvesWithoutANumberFollowTheirFormulas) {
    struct Row {
        const char* name;
        float (*curve)(float);
        std::function<double(double)> reference;
    };
    const Row rows[] = {
        {"Sinusoidal.In", Sinusoidal::In, [](double k) { return 1 - std::cos(k * kPi * 0.5); }},
        {"Sinusoidal.Out", Sinusoidal::Out, [](double k) { return std::sin(k * kPi * 0.5); }},
        {"Sinusoidal.InOut", Sinusoidal::InOut, [](double k) { return 0.5 * (1 - std::cos(k * kPi)); }},
        {"Elastic.In", Elastic::In,
         [](double k) {
             // Without these checks the start would be wrong: at k = 0 the formula gives -2^-10,
             // about -0.001. At k = 1 it already comes to 1.
             if (Near(k, 0)) return 0.0;
             if (Near(k, 1)) return 1.0;
             double m = k - 1;
             return P2(10 * m) * std::sin((m - 0.1) * (-2 * kPi) / 0.4);
         }},
        {"Elastic.Out", Elastic::Out,
         [](double k) {
             if (Near(k, 0)) return 0.0;
             if (Near(k, 1)) return 1.0;
             return P2(-10 * k) * std::sin((k - 0.1) * 2 * kPi / 0.4) + 1;
         }},
        {"Elastic.InOut", Elastic::InOut,
         [](double k) {
             // This form has no checks for the ends, so it does not start at 0 or stop at 1
             // exactly: k = 0 gives about -0.0005 and k = 1 about 1.0005.
             double j = 2 * k, m = j - 1;
             return j < 1 ? -0.5 * P2(10 * m) * std::sin((m - 0.1) * 2 * kPi / 0.4)
                          : 0.5 * P2(-10 * m) * std::sin((m - 0.1) * 2 * kPi / 0.4) + 1;
         }},
    };
    for (const Row& row : rows)
        for (float k : kPoints) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(k));
            EXPECT_NEAR(row.curve(k), row.reference(k), 5e-6);
        }
    EXPECT_EQ(Elastic::In(0.0f), 0.0f);
    EXPECT_EQ(Elastic::Out(1.0f), 1.0f);
}

TEST(Easing, NumbersWithoutACurveAndLinearReturnTheArgument) {
    // 0 is Linear and the others have no curve. The arguments outside [0, 1] show that the value
    // comes back unchanged rather than clamped.
    for (int e : {0, 25, 26, -1, 1000})
        for (float t : {-0.5f, 0.0f, 0.3f, 1.0f, 1.7f}) EXPECT_EQ(CEasings::GetEasing(t, static_cast<Easing>(e)), t) << e;
}

TEST(Easing, PinnedValuesAndBranchBoundaries) {
    EXPECT_EQ(CEasings::GetEasing(0.5f, Easing::InOutQuad), 0.5f);   // j = 1 takes the second branch
    EXPECT_EQ(CEasings::GetEasing(0.25f, Easing::InQuad), 0.0625f);
    EXPECT_NEAR(Bounce::Out(0.5f), 0.765625f, 1e-4);
    // The offset is computed in float, in the same steps as the curve, so the next check can ask
    // for the identical bit pattern instead of a tolerance.
    const float m = 0.5f - 0.54545456f;
    EXPECT_EQ(Bounce::Out(0.5f), 7.5625f * m * m + 0.75f);
    // At 2/2.75 the third hop starts; the second hop's formula would give exactly 1 there.
    const float b = 0.72727275f - 0.8181818f;
    EXPECT_EQ(Bounce::Out(0.72727275f), 7.5625f * b * b + 0.9375f);
    // The third hop also comes to about 1 here, 0.0625 + 0.9375, so only an exact comparison tells
    // which branch was taken.
    EXPECT_NE(Bounce::Out(0.72727275f), 1.0f);
    // The first two hops meet here and both formulas give 1, so this holds whichever side of the
    // boundary the rounded float falls on.
    EXPECT_FLOAT_EQ(Bounce::Out(0.36363637f), 1.0f);
    EXPECT_EQ(Back::s, 1.70158f);
    EXPECT_EQ(Back::s2, 2.5949094f);
}

TEST(Easing, BackCurvesOvershootUnclamped) {
    // InBack at 0.05 is 0.0025 * (2.70158 * 0.05 - 1.70158), about -0.004; OutBack mirrors it at
    // 0.95 with about 1.004.
    EXPECT_LT(CEasings::GetEasing(0.05f, Easing::InBack), 0.0f);
    EXPECT_GT(CEasings::GetEasing(0.95f, Easing::OutBack), 1.0f);
    EXPECT_LT(CEasings::GetEasing(0.1f, Easing::InOutBack), 0.0f);
    EXPECT_GT(CEasings::GetEasing(0.9f, Easing::InOutBack), 1.0f);
    // Not clamped outside [0, 1] either.
    EXPECT_EQ(CEasings::GetEasing(2.0f, Easing::InQuad), 4.0f);
}

}  // namespace
