// Desktop stand-ins for the two-finger zoom, seen through the raw touch list.
#include "platform/ui/Input.h"
#include "platform/ui/ZoomEmulator.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Platform;

// Feeds wheel notches, Ctrl-drags and pinch factors to ZoomEmulator and reads the result as two
// touches from Input. Each simulated frame is opened with Input::BeginFrame, then come the
// gestures, then EndFrame. The touches start 200 px apart around the pointer, and a change asked
// for in the first frame shows from the second on.
class ZoomEmulatorTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static float Distance() { return Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position); }
    ZoomEmulator zoom;
};

TEST_F(ZoomEmulatorTest, WheelSpreadsTwoTouchesThenLiftsThem) {
    Input::BeginFrame();
    zoom.Wheel({300, 400}, 1.0f);
    zoom.EndFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_NEAR(Distance(), 200.0f, 1e-3);   // the starting distance is seen unchanged first
    const Vec2 mid = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
    EXPECT_EQ(mid, (Vec2{300, 400}));

    Input::BeginFrame();
    zoom.EndFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // One notch forward multiplies the distance by 1.1: 200 becomes 220.
    EXPECT_NEAR(Distance(), 220.0f, 1e-2);

    Input::BeginFrame();
    zoom.Wheel({300, 400}, -2.0f);   // two notches back
    zoom.EndFrame();
    // Two notches back divide it by 1.1 twice, so 220 becomes about 181.8. With the touches
    // already down, the change shows in the same frame.
    EXPECT_NEAR(Distance(), 220.0f / 1.21f, 1e-2);

    int frames = 0;
    // Counts frames without wheel input until the touches lift; the limit of 100 ends the loop if
    // they never do.
    while (Input::TouchCount() == 2 && Input::GetTouch(0).phase != TouchPhase::Ended && frames < 100) {
        Input::BeginFrame();
        zoom.EndFrame();
        ++frames;
    }
    EXPECT_EQ(frames, ZoomEmulator::kIdleFrames);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Ended touches stay listed for the rest of their frame and are gone in the next.
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(zoom.IsActive());
}

TEST_F(ZoomEmulatorTest, CtrlDragMirrorsTheSecondTouchAboutThePressPoint) {
    Input::BeginFrame();
    zoom.CtrlDragBegin({100, 100});
    zoom.CtrlDragMove({150, 100});   // in the first frame: applied from the next one
    zoom.EndFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_NEAR(Distance(), 200.0f, 1e-3);
    Input::BeginFrame();
    zoom.EndFrame();
    // The touches start 100 px right and left of the press point. Moving 50 px to the right puts
    // the first at (250, 100) and its mirror image at (-50, 100), 300 px apart.
    EXPECT_NEAR(Distance(), 300.0f, 1e-3);
    const Vec2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
    EXPECT_EQ((a + b) * 0.5f, (Vec2{100, 100}));
    EXPECT_EQ(a, (Vec2{250, 100}));

    Input::BeginFrame();
    zoom.CtrlDragMove({130, 140});
    zoom.EndFrame();
    // The drag is now (30, 40) from the press point, so the first touch is at (230, 140) and the
    // second, mirrored about (100, 100), at (-30, 60).
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{100 - 130, 100 - 40}));

    Input::BeginFrame();
    zoom.CtrlDragEnd({130, 140});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // Held, a Ctrl-drag never times out.
    zoom.CtrlDragBegin({10, 10});
    // Three times the idle span that lifts the touches after a wheel zoom.
    for (int i = 0; i < 3 * ZoomEmulator::kIdleFrames; ++i) {
        Input::BeginFrame();
        zoom.EndFrame();
    }
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(ZoomEmulatorTest, BadPinchFactorsAreIgnored) {
    Input::BeginFrame();
    zoom.Pinch({0, 0}, 0.0f);
    zoom.Pinch({0, 0}, -1.0f);
    // Zero, negative and infinite factors must not even put the touches down.
    zoom.Pinch({0, 0}, std::numeric_limits<float>::infinity());
    zoom.EndFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
