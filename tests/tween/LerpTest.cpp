// Segment interpolation and chains with loops, advanced with a fixed dt update by update.
#include "tween/ITweenTargetData.h"
#include "tween/TweenLerpData.h"
#include "tween/TweenLerper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Tamsel::Tween;
using Tamsel::TimeData;

// Updates until the segment reports its end (at most `limit` times); the values after each
// update that kept it running.
std::vector<float> RunSegment(TweenLerpData& seg, float dt, int limit = 1000) {
    std::vector<float> seen;
    for (int i = 0; i < limit && seg.Lerping(dt); ++i) seen.push_back(seg.Values()[0]);
    return seen;
}

TEST(TweenLerpData, FirstUpdateLeavesTheDelayThenInterpolatesUntilPastTheDuration) {
    TweenLerpData seg(0.0f, 10.0f, 1.0f, 0.0f);
    EXPECT_EQ(RunSegment(seg, 0.25f), (std::vector<float>{0.0f, 2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_FALSE(seg.Lerping(0.25f));   // no timer left
    seg.Done();
    EXPECT_EQ(seg.Values()[0], 10.0f);
}

TEST(TweenLerpData, DelayHoldsTheStartAndTheTimePastItIsDropped) {
    TweenLerpData seg(2.0f, 4.0f, TimeData(1.0f, 0.5f));
    // 0.25, 0.5: within the delay; 0.75: delay over (no interpolation, the extra 0.25 dropped).
    EXPECT_EQ(RunSegment(seg, 0.25f), (std::vector<float>{2.0f, 2.0f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f}));
}

TEST(TweenLerpData, ZeroDurationEndsOnTheFirstInterpolatingUpdate) {
    TweenLerpData seg(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(seg.Lerping(0.1f));
    EXPECT_FALSE(seg.Lerping(0.1f));
}

TEST(TweenLerpData, ZeroDurationAdvancedByZeroDtKeepsFiniteValues) {
    TweenLerpData seg(3.0f, 5.0f, 0.0f, 0.0f);
    ASSERT_TRUE(seg.Lerping(0.1f));   // leaves the delay
    ASSERT_TRUE(seg.Lerping(0.0f));   // 0 / 0
    EXPECT_TRUE(std::isfinite(seg.Values()[0]));
    EXPECT_EQ(seg.Values()[0], 3.0f);
    EXPECT_FALSE(seg.Lerping(0.1f));
}

TEST(TweenLerpData, EasingIsAppliedAndClampedToTheSegment) {
    TweenLerpData quad(0.0f, 8.0f, TweenData(Easing::InQuad, TimeData(1.0f)));
    quad.Lerping(0.5f);
    quad.Lerping(0.5f);
    EXPECT_EQ(quad.Values()[0], 2.0f);   // 0.5 squared of the span

    for (Easing e : {Easing::OutBack, Easing::InBack, Easing::InOutBack}) {
        TweenLerpData seg(10.0f, 20.0f, TweenData(e, TimeData(1.0f)));
        for (float v : RunSegment(seg, 0.01f)) {
            EXPECT_GE(v, 10.0f) << static_cast<int>(e);
            EXPECT_LE(v, 20.0f) << static_cast<int>(e);
        }
    }
}

TEST(TweenLerpData, ReplayAndSwap) {
    TweenLerpData seg(std::vector<float>{1, 2}, std::vector<float>{3, 6}, 1.0f, 0.0f);
    RunSegment(seg, 0.5f);
    seg.Swap();
    seg.Replay();
    EXPECT_EQ(seg.Values(), (std::vector<float>{3, 6}));
    EXPECT_EQ(seg.End(), (std::vector<float>{1, 2}));
    seg.Lerping(0.5f);
    seg.Lerping(0.5f);
    EXPECT_EQ(seg.Values(), (std::vector<float>{2, 4}));
}

struct Step {
    int index;
    float value;
};

// Runs a lerper to its end (at most `limit` updates): the segment index and value after each
// update, the last entry being the state after it reported the end.
std::vector<Step> RunChain(TweenLerper& lerper, ITweenTargetData& data, float dt, int limit = 1000, bool* ended = nullptr) {
    std::vector<Step> steps;
    bool running = true;
    for (int i = 0; i < limit && running; ++i) {
        running = lerper.Lerping(dt);
        steps.push_back({data.CurIdx, data.TargetData.empty() ? NAN : data.TargetData[0]});
    }
    if (ended) *ended = !running;
    return steps;
}

// Segment i runs from i to i + 1 over 0.5 s; the chain's "legs" are read off the values.
std::vector<TweenLerpData> Staircase(int count) {
    std::vector<TweenLerpData> nodes;
    for (int i = 0; i < count; ++i) nodes.emplace_back(float(i), float(i + 1), 0.5f, 0.0f);
    return nodes;
}

// The values at which the chain turned round (or jumped back) and where it stopped.
std::vector<float> LegEnds(const std::vector<Step>& steps) {
    std::vector<float> values;   // without the updates that hold a value
    for (const Step& s : steps)
        if (values.empty() || values.back() != s.value) values.push_back(s.value);
    std::vector<float> ends;
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        const float a = values[i - 1], b = values[i], c = values[i + 1];
        if ((b > a) != (c > b)) ends.push_back(b);
    }
    ends.push_back(values.back());
    return ends;
}

TEST(TweenLerper, LoopCountsAndTypes) {
    struct Case {
        int segments;
        LoopData loop;
        std::vector<float> legEnds;
        int finalIndex;
    };
    const Case cases[] = {
        {1, LoopData(0), {1}, 0},
        {3, LoopData(0), {3}, 2},
        {1, LoopData(3, Loop::Yoyo), {1, 0, 1, 0}, 0},            // four legs, back at the start
        {2, LoopData(1, Loop::Yoyo), {2, 0}, 0},
        {2, LoopData(2, Loop::Restart), {2, 0, 2, 0, 2}, 1},     // jumps back to the first start
    };
    for (const Case& c : cases) {
        ITweenTargetData data;
        TweenLerper lerper(data, Staircase(c.segments), c.loop);
        bool ended = false;
        const auto steps = RunChain(lerper, data, 0.25f, 1000, &ended);
        SCOPED_TRACE(std::to_string(c.segments) + " segments, loop " + std::to_string(c.loop.m_loopCount));
        ASSERT_TRUE(ended);
        lerper.SetDone();
        EXPECT_EQ(LegEnds(steps), c.legEnds);
        EXPECT_EQ(data.CurIdx, c.finalIndex);
    }
}

TEST(TweenLerper, RestartJumpsBackToTheFirstStart) {
    ITweenTargetData data;
    TweenLerper lerper(data, Staircase(2), LoopData(1, Loop::Restart));
    const auto steps = RunChain(lerper, data, 0.25f);
    std::vector<float> values;
    for (const Step& s : steps) values.push_back(s.value);
    // Segment 0 (0 -> 1), segment 1 (1 -> 2), then segment 0 again from 0.
    const std::vector<float> expected = {0, 0.5f, 1, 1, 1, 1.5f, 2, 2, 0, 0.5f, 1, 1, 1, 1.5f, 2, 2};
    EXPECT_EQ(values, expected);
}

TEST(TweenLerper, NegativeCountLoopsForEver) {
    for (Loop type : {Loop::Restart, Loop::Yoyo}) {
        ITweenTargetData data;
        TweenLerper lerper(data, Staircase(1), LoopData(-1, type));
        bool ended = true;
        RunChain(lerper, data, 0.1f, 5000, &ended);
        EXPECT_FALSE(ended);
    }
}

TEST(TweenLerper, FastForwardSetsTheLastEndWhateverLoopsRemain) {
    ITweenTargetData data;
    TweenLerper lerper(data, Staircase(3), LoopData(-1, Loop::Yoyo));
    lerper.Lerping(0.25f);
    lerper.Lerping(0.25f);
    lerper.FastForward();
    EXPECT_EQ(data.CurIdx, 2);
    EXPECT_EQ(data.TargetData, (std::vector<float>{3.0f}));
}

TEST(TweenLerper, YoyoIndexesRunBackwardsOnTheWayBack) {
    ITweenTargetData data;
    std::vector<TweenLerpData> nodes;
    for (int i = 0; i < 3; ++i) nodes.emplace_back(0.0f, 1.0f, 0.1f, 0.0f);
    TweenLerper lerper(data, std::move(nodes), LoopData(1, Loop::Yoyo));
    std::vector<int> shown;
    while (lerper.Lerping(0.1f))
        if (shown.empty() || shown.back() != data.CurIdx) shown.push_back(data.CurIdx);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 1, 0}));
}

}  // namespace
