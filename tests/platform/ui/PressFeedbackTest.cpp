// The press animation of buttons, advanced with the frame time.
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/PressFeedback.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;
using namespace UiTest;

// Drives a Button with PressFeedback through simulated presses and watches the element's local
// scale. A press is fed to Input, then Frame lets the event system deliver it and the scene update
// move the scale. The scale shrinks over several frames to a fraction of its resting value and
// grows back after the release.
class PressFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        canvas = MakeCanvas(200, 200);
        button = &MakeImage("Play", canvas, {0, 0}, {100, 100})->GetSceneObject();
        // A resting scale other than 1 shows that the feedback multiplies the scale it finds: 0.9
        // of 2 is 1.8.
        button->Rect().SetLocalScale(Vec2{2, 2});
        button->AddComponent<Button>();
        feedback = button->AddComponent<PressFeedback>();
    }
    void TearDown() override { ResetAll(); }
    // Ends by opening the next input frame, so what a test feeds between two calls is handled by
    // the later one. Before the first call the test opens the frame itself.
    void Frame(float dt) {
        es.ProcessFrame();
        SceneManager::Instance().Update(dt);
        Input::BeginFrame();
    }
    EventSystem es;
    SceneObject* canvas = nullptr;
    SceneObject* button = nullptr;
    PressFeedback* feedback = nullptr;
};

TEST_F(PressFeedbackTest, ScalesDownWhilePressedAndBackOnRelease) {
    Input::BeginFrame();
    Input::FeedMouseButton(true, {100, 100});
    Frame(0.02f);
    EXPECT_TRUE(feedback->IsPressed());
    const float partly = button->Rect().LocalScale().x;
    EXPECT_LT(partly, 2.0f);
    EXPECT_GT(partly, 1.8f);
    // Another 0.2 s, enough to reach the end of the animation, where the scale must stay.
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_NEAR(button->Rect().LocalScale().x, 1.8f, 1e-5);   // 0.9 of the scale it had
    EXPECT_NEAR(button->Rect().LocalScale().y, 1.8f, 1e-5);

    Input::FeedMouseButton(false, {100, 100});
    Frame(0.02f);
    EXPECT_FALSE(feedback->IsPressed());
    EXPECT_GT(button->Rect().LocalScale().x, 1.8f);
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_NEAR(button->Rect().LocalScale().x, 2.0f, 1e-5);
}

TEST_F(PressFeedbackTest, NonInteractableButtonGivesNoFeedback) {
    button->GetComponent<Button>()->SetInteractable(false);
    Input::BeginFrame();
    Input::FeedMouseButton(true, {100, 100});
    for (int i = 0; i < 5; ++i) Frame(0.02f);
    EXPECT_FALSE(feedback->IsPressed());
    // Compared exactly, as the scale must not have been touched at all.
    EXPECT_EQ(button->Rect().LocalScale().x, 2.0f);
}

TEST_F(PressFeedbackTest, DeactivatedWhilePressedComesBackAtRest) {
    Input::BeginFrame();
    Input::FeedMouseButton(true, {100, 100});
    for (int i = 0; i < 3; ++i) Frame(0.02f);
    // No frame runs after this, so the resting scale must be back as soon as the object is
    // deactivated, although the press was never released.
    button->SetActive(false);
    EXPECT_EQ(button->Rect().LocalScale().x, 2.0f);
}

}  // namespace
