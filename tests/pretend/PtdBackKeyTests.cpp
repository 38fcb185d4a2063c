// The back key: one consumer per press.
#include "PretendSceneFixture.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Mask.h"
#include "pretend/ExitConfirmation.h"

#include <gmock/gmock.h>

using namespace PretendTests;
using namespace Tamsel::Pretend;
using ::testing::ElementsAre;

namespace {
// The probe has no receive records, so what it logs here comes from taps, as "Back/b:tap" with no
// scope at the end.
const char* kBack = R"({"name": "Back", "components": [{"type": "PtdObject"}, {"type": "EventProbe", "m_label": "b", "m_tappable": true}]})";
}

TEST_F(PretendSceneTest, EscapeTapsTheBackObject) {
    WriteScene("S", "s", kBack);
    LoadNow("S");
    Frame();
    FrameWithKey(Platform::Key::Escape);
    EXPECT_THAT(Received(), ElementsAre("Back/b:tap"));
    // The key is released at the start of this frame. The list must stay at one entry, which shows
    // that a press counts once and not once per frame.
    Frame();
    EXPECT_THAT(Received(), ElementsAre("Back/b:tap"));
}

TEST_F(PretendSceneTest, WithAnExitDialogEscapeTogglesTheDialogOnly) {
    // WriteScene has no parameter for an exit dialog, so the scene is spelled out here. kBack
    // still goes under "Main"; without it the empty list at the end would prove nothing.
    WriteAsset("scenes/S", std::string(R"({"format": 1, "objects": [
        {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": ["Persisters", "PtdSystem"]}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Game"]}]},
        {"name": "Game", "components": [{"type": "PtdGameController", "m_screenId": "s", "m_mainScreen": "Main",
                                         "m_exitConfirmation": "Dialog"}]},
        {"name": "Main", "children": [)") + kBack + R"(]},
        {"name": "Dialog", "components": [{"type": "ExitConfirmation"}]}]})");
    LoadNow("S");
    Frame();
    auto* dialog = Find("Dialog")->GetComponent<ExitConfirmation>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(dialog->IsBusy());
    FrameWithKey(Platform::Key::Escape);
    // The dialog counts as open from the frame of the press, while IsBusy stays true until the
    // fade has ended.
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(dialog->IsBusy());
    FrameWithKey(Platform::Key::Escape);   // busy fading in: nothing
    EXPECT_TRUE(dialog->IsOpen());
    // Thirty frames are half a second at the default step of 1/60, long enough for the fade to
    // end, so the next press is taken.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(dialog->IsBusy());
    FrameWithKey(Platform::Key::Escape);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(Received().empty());   // "Back" was never tapped
}

TEST_F(PretendSceneTest, WideScreensExpandTheScalerAndWidenTheGroup) {
    // Width over height is 0.5625, about 1.78 and about 0.67. The reference resolution of 1080 x
    // 1920 also gives 0.5625, so the first screen is not wide and the other two are.
    for (const auto& [screen, wide] : {std::pair{Platform::Vec2{1080, 1920}, false}, std::pair{Platform::Vec2{1280, 720}, true},
                                       std::pair{Platform::Vec2{1000, 1500}, true}}) {
        Platform::ElementRect::SetScreenSize(screen);
        WriteAsset("scenes/S", R"({"format": 1, "objects": [
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Screen"]}]},
            {"name": "Screen", "components": [{"type": "PtdScreenController", "m_mainScaler": "Canvas",
                                               "m_mainMask": "Canvas/Group", "m_gameMainGroup": "Canvas/Group"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}],
             "children": [{"name": "Group", "components": [{"type": "Image"}, {"type": "Mask", "enabled": false}]}]}]})");
        LoadNow("S");
        Frame();
        auto* scaler = Find("Canvas")->GetComponent<Platform::CanvasScaler>();
        EXPECT_EQ(scaler->MatchMode() == Platform::ScreenMatchMode::Expand, wide) << screen.x << "x" << screen.y;
        // The scale depends on the width, but the mask, which the file disables, must be enabled
        // on all three screens.
        EXPECT_FLOAT_EQ(Find("Canvas/Group")->Rect().LocalScale().x, wide ? 1.11f : 1.0f);
        EXPECT_TRUE(Find("Canvas/Group")->GetComponent<Platform::Mask>()->Enabled());
    }
}
