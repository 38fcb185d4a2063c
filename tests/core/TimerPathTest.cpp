#include "core/CPathwayable.h"
#include "core/Timer.h"
#include "core/Waypoint.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::Vec2;
using namespace Tamsel;
using Tamsel::Chrono::Timer;
using Tamsel::Chrono::TimerData;

TEST(Timer, RunsWhileElapsedIsAtMostMax) {
    Timer timer(90);
    EXPECT_TRUE(timer.UpdateTimer(30));
    EXPECT_TRUE(timer.UpdateTimer(30));
    EXPECT_TRUE(timer.UpdateTimer(30));   // exactly 90: still running
    EXPECT_FALSE(timer.UpdateTimer(30));
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 120);
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 0);
}

TEST(Timer, MultiplierAddTimeAndReadings) {
    Timer timer(TimerData(10.0f, 2.0f));
    timer.UpdateTimer(2);   // 4 s at double speed
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 4);
    EXPECT_FLOAT_EQ(timer.GetDeltaTime(), 6);
    EXPECT_FLOAT_EQ(timer.GetPercentage(), 0.4f);
    timer.AddTime(1.5f);    // gives time back
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 2.5f);
    timer.AddTime(100);
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 0);
    timer.AddTime(-100);    // taking time away stops at Max
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 10);

    TimerData data(5.0f);
    data.SetCur(3);
    TimerData copy(data);
    EXPECT_FLOAT_EQ(copy.Cur(), 3);
    EXPECT_FLOAT_EQ(copy.Multiplier(), 1);
}

TEST(Waypoint, ForwardsAndTwiceAsFastBackwards) {
    Waypoint w({0, 0}, {10, 0}, 1.0f);
    EXPECT_TRUE(w.Moving(0.5f, false));
    EXPECT_EQ(w.Cur(), (Vec2{5, 0}));
    EXPECT_FALSE(w.Moving(0.25f, true));   // p = 0.5 - 2 x 0.25 = 0
    EXPECT_EQ(w.Cur(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(w.Progress(), 0);

    EXPECT_TRUE(w.Moving(1.0f, false));    // p = 1: still true
    EXPECT_EQ(w.Cur(), (Vec2{10, 0}));
    EXPECT_FALSE(w.Moving(0.1f, false));   // past the end: clamped, false
    EXPECT_FLOAT_EQ(w.Progress(), 1);
    EXPECT_EQ(w.Cur(), (Vec2{10, 0}));
    EXPECT_EQ(w.Mid(), (Vec2{5, 0}));
    w.Reset();
    EXPECT_EQ(w.Cur(), (Vec2{0, 0}));
}

TEST(CPathwayable, WalksSegmentsAndStopsAtTheEnds) {
    const std::vector<Vec2> points{{0, 0}, {10, 0}, {10, 10}};
    CPathwayable path(points, 2.0f);   // each segment takes 0.5 s
    ASSERT_EQ(path.WayPoints().size(), 2u);

    EXPECT_TRUE(path.Moving(0.25f, false));
    EXPECT_EQ(path.Cur(), (Vec2{5, 0}));
    EXPECT_TRUE(path.Moving(0.5f, false));   // runs out: steps to segment 1, still true
    EXPECT_EQ(path.CurrentIndex(), 1);
    EXPECT_EQ(path.Cur(), (Vec2{10, 0}));
    EXPECT_TRUE(path.Moving(0.25f, false));
    EXPECT_EQ(path.Cur(), (Vec2{10, 5}));
    EXPECT_TRUE(path.Moving(0.25f, false));  // exactly at the end (p = 1)
    EXPECT_FALSE(path.Moving(0.25f, false)); // last segment done
    EXPECT_EQ(path.Cur(), (Vec2{10, 10}));

    // Backwards: segment 1 runs back to its start, then the walk steps to segment 0.
    EXPECT_TRUE(path.Moving(0.2f, true));
    EXPECT_TRUE(path.Moving(0.1f, true));
    EXPECT_EQ(path.CurrentIndex(), 0);
    path.Reset();
    EXPECT_EQ(path.CurrentIndex(), 0);
    EXPECT_FALSE(path.Moving(0.1f, true));   // at segment 0's start going backwards
}

TEST(CPathwayable, SetProgressPicksNearestSegmentByMidpoint) {
    const std::vector<Vec2> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    CPathwayable path(points, 1.0f);
    path.SetProgress({10, 7});   // nearest midpoint: (10, 5), segment 1
    EXPECT_EQ(path.CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(path.WayPoints()[1].Progress(), 0.7f);
    EXPECT_FLOAT_EQ(path.WayPoints()[0].Progress(), 0);

    path.SetProgress({-5, 30});  // far beyond segment 2's end: clamped to 1
    EXPECT_EQ(path.CurrentIndex(), 2);
    EXPECT_FLOAT_EQ(path.WayPoints()[2].Progress(), 1);

    // Equal distances: the first segment wins.
    const std::vector<Vec2> line{{0, 0}, {2, 0}, {4, 0}};
    CPathwayable even(line, 1.0f);
    EXPECT_EQ(even.GetNearestPoint({2, 5}), &even.WayPoints()[0]);
}

TEST(CPathwayable, DegeneratePathsDoNotMove) {
    CPathwayable none(std::vector<Vec2>{}, 1.0f);
    EXPECT_FALSE(none.Moving(1, false));
    EXPECT_EQ(none.GetNearestPoint({0, 0}), nullptr);
    none.SetProgress({1, 1});

    const std::vector<Vec2> one{{3, 4}};
    CPathwayable single(one, 1.0f);
    EXPECT_FALSE(single.Moving(1, false));
    EXPECT_EQ(single.Cur(), (Vec2{3, 4}));

    const std::vector<Vec2> same{{1, 1}, {1, 1}};
    CPathwayable zero(same, 1.0f);
    zero.SetProgress({1, 1});
    EXPECT_FLOAT_EQ(zero.WayPoints()[0].Progress(), 0);   // zero length: no division by zero
}
