// The per-frame input state: raw touches, keys, the mouse, and the pointers derived from them.
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

// Feeds raw events into the static Input state and checks what readers see within a frame and
// after the next BeginFrame(). That call is the frame boundary: it drops ended touches and clears
// one-frame key edges, while held keys and fingers stay. The state is shared by the whole process,
// so the fixture resets it on both sides of each test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, EndedTouchStaysForItsLastFrameThenLeaves) {
    Input::BeginFrame();
    Input::FeedTouch(5, TouchPhase::Began, {10, 20});
    Input::FeedTouch(3, TouchPhase::Began, {30, 40});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);   // order of arrival, not of id
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::BeginFrame();
    // With nothing fed yet in this frame, the finger that began in the last one counts as resting.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedTouch(5, TouchPhase::Moved, {15, 22});
    Input::FeedTouch(5, TouchPhase::Moved, {18, 25});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From {10, 20} by way of {15, 22} to {18, 25}: (5, 2) + (3, 3) = (8, 5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{8, 5}));   // summed over the frame

    Input::BeginFrame();
    Input::FeedTouch(5, TouchPhase::Ended, {18, 25});
    // The ended touch is still listed, so code that polls once per frame can see the release; the
    // next BeginFrame() removes it.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{18, 25}));

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Input::FeedTouch(3, TouchPhase::Ended, {30, 40});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameIsSeenOnce) {
    Input::BeginFrame();
    Input::FeedTouch(1, TouchPhase::Began, {5, 5});
    Input::FeedTouch(1, TouchPhase::Ended, {6, 5});
    ASSERT_EQ(Input::TouchCount(), 1);
    // The later phase replaces Began, so the touch alone no longer shows that it started in this
    // frame. The pointer keeps both facts in separate flags, as checked below.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    const auto pointers = Input::Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_TRUE(pointers[0].pressedThisFrame);
    EXPECT_TRUE(pointers[0].releasedThisFrame);
    // The same finger touching again in that frame starts in the next one.
    Input::FeedTouch(1, TouchPhase::Began, {50, 50});
    // The second Began is held back instead of overwriting the ended touch, which would lose the
    // first tap; BeginFrame() then brings it in with its own position.
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{50, 50}));
}

TEST_F(InputTest, KeyDownIsVisibleToEveryReaderOfTheFrame) {
    Input::BeginFrame();
    Input::FeedKey(Key::Escape, true);
    Input::FeedKey(Key::Escape, true, /*repeat=*/true);
    // Reading does not consume the press: each pass gets the same answer until the next frame.
    for (int reader = 0; reader < 3; ++reader) {
        EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
        EXPECT_TRUE(Input::GetKey(Key::Escape));
    }
    EXPECT_FALSE(Input::GetKeyDown(Key::S));

    Input::BeginFrame();
    Input::FeedKey(Key::Escape, true, /*repeat=*/true);   // auto-repeat is not a new press
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    // The press edge lasted one frame, but the key counts as held until its release is fed.
    EXPECT_TRUE(Input::GetKey(Key::Escape));

    Input::BeginFrame();
    Input::FeedKey(Key::Escape, false);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(InputTest, MouseIsPointerZeroWhileNoFingerIsDown) {
    Input::BeginFrame();
    Input::FeedMouseButton(true, {10, 10});
    auto p = Input::Pointers();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].id, 0);
    EXPECT_TRUE(p[0].down);
    EXPECT_TRUE(p[0].pressedThisFrame);
    EXPECT_TRUE(Input::MouseButton());

    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Began, {1, 2});
    p = Input::Pointers();
    // The mouse button was never released, yet a finger takes the mouse pointer out of the list
    // instead of joining it.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].id, 1);   // finger ids are shifted so that they never meet the mouse's
    EXPECT_EQ(p[0].position, (Vec2{1, 2}));

    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Cancelled, {1, 2});
    p = Input::Pointers();
    // A cancelled finger stays for its last frame like an ended one, flagged both cancelled and
    // released so that a reader can tell it from a normal lift. The mouse is not back in the list
    // yet.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].cancelled);
    EXPECT_TRUE(p[0].releasedThisFrame);
}

}  // namespace
