// The back key: one consumer per press.
#include "PretendSceneFixture.h"

#include "platform/scene/SceneObject.h"
#include "pretend/ExitConfirmation.h"

#include <gmock/gmock.h>

using namespace PretendTests;
using namespace Tamsel::Pretend;
using ::testing::ElementsAre;

namespace {
const char* kBack = R"({"name": "Back", "components": [{"type": "PtdObject"}, {"type": "EventProbe", "m_label": "b", "m_tappable": true}]})";
}

TEST_F(PretendSceneTest, EscapeTapsTheBackObject) {
    WriteScene("S", "s", kBack);
    LoadNow("S");
    Frame();
    FrameWithKey(Platform::Key::Escape);
    EXPECT_THAT(Received(), ElementsAre("Back/b:tap"));
    Frame();
    EXPECT_THAT(Received(), ElementsAre("Back/b:tap"));
}

TEST_F(PretendSceneTest, WithAnExitDialogEscapeTogglesTheDialogOnly) {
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
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(dialog->IsBusy());
    FrameWithKey(Platform::Key::Escape);   // busy fading in: nothing
    EXPECT_TRUE(dialog->IsOpen());
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(dialog->IsBusy());
    FrameWithKey(Platform::Key::Escape);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(Received().empty());   // "Back" was never tapped
}
