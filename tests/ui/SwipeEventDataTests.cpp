// Swipe axis and direction, with screen y growing upwards.
#include "ui/SwipeEventData.h"

#include <gtest/gtest.h>

namespace {

using Tamsel::UI::SwipeAxis;
using Tamsel::UI::SwipeEventData;

// The component with the larger absolute value picks the axis, and its sign alone gives the
// direction. Positive x gives 1, while positive y gives -1 because y grows upwards. In {10, -3},
// 10 outweighs 3, so the result is horizontal and 1, whatever the sign of y.
TEST(SwipeEventData, AxisAndDirectionFollowTheLargerMovement) {
    struct Case {
        Platform::Vec2 delta;
        SwipeAxis axis;
        int direction;
    };
    const Case cases[] = {
        {{-3, 10}, SwipeAxis::Vertical, -1},    // upwards
        {{2, -8}, SwipeAxis::Vertical, 1},      // downwards
        {{5, 5}, SwipeAxis::Vertical, -1},      // a tie is vertical
        {{-5, -5}, SwipeAxis::Vertical, 1},
        {{0, 0}, SwipeAxis::Vertical, 0},       // no movement
        {{10, -3}, SwipeAxis::Horizontal, 1},   // rightwards
        {{-10, 3}, SwipeAxis::Horizontal, -1},  // leftwards
        {{0.5f, 0}, SwipeAxis::Horizontal, 1},
        {{0, -0.25f}, SwipeAxis::Vertical, 1},
    };
    for (const Case& c : cases) {
        // The position is the same in every row, so only the delta can account for a different
        // axis or direction.
        const SwipeEventData ev(c.delta, {7, 9});
        // All rows share these lines, so the streamed delta tells which one failed.
        EXPECT_EQ(ev.Axis(), c.axis) << c.delta.x << "," << c.delta.y;
        EXPECT_EQ(ev.Direction(), c.direction) << c.delta.x << "," << c.delta.y;
        EXPECT_EQ(ev.Pos(), (Platform::Vec2{7, 9}));
        EXPECT_EQ(ev.Delta(), c.delta);
    }
}

TEST(SwipeEventData, AxisValuesAreTheStoredNumbers) {
    EXPECT_EQ(static_cast<int>(SwipeAxis::Horizontal), 0);
    EXPECT_EQ(static_cast<int>(SwipeAxis::Vertical), 1);
}

}  // namespace
