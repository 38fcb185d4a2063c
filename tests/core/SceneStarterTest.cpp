/*
 * Loads small JSON scenes and checks which controllers a SceneStarter gathers from its object
 * list, in what order it calls them, and what becomes of entries that are repeated, carry no
 * controller or have been destroyed. A test writes the scene asset, puts it in the build list,
 * loads it, runs frames, and then reads the calls that the test controllers recorded under their
 * labels. Gathering happens in the first frame after loading, so a change to the listed objects
 * has to come between LoadNow and Frame to affect it.
 */
#include "CoreSceneFixture.h"
#include "LogCapture.h"
#include "core/SceneStarter.h"
#include "core/TamselEngine.h"
#include "platform/scene/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace CoreTests;
using Tamsel::Core::SceneStarter;
using Tamsel::Core::TamselEngine;
using ::testing::ElementsAre;

namespace {
// Returns the first starter met while walking the roots, or nullptr when there is none, so callers
// assert on the result before dereferencing it.
SceneStarter* FindStarter() {
    for (Platform::SceneObject* root : Platform::SceneManager::Instance().Roots())
        if (auto* s = root->GetComponentInChildren<SceneStarter>(true)) return s;
    return nullptr;
}
}  // namespace

// The first mention fixes a controller's place, so the list C1, C1, C2, C1 becomes the two entries
// C1 and C2.
TEST_F(CoreSceneTest, ControllerListedTwiceRunsOnce) {
    WriteAsset("scenes/S", R"({"format": 1, "objects": [
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["C1", "C1", "C2", "C1"]}]},
        {"name": "C1", "components": [{"type": "TestController", "m_label": "C1"}]},
        {"name": "C2", "components": [{"type": "TestController", "m_label": "C2"}]}
    ]})");
    Scenes().SetBuildList({"S"});
    LoadNow("S");
    Frame();
    Frame();
    EXPECT_THAT(CallsOf("C1"), ElementsAre("Init", "Start", "Update", "Update"));
    // Each phase goes through both controllers before the next begins: frame one gives two Inits,
    // two Starts and two Updates, and frame two adds only another pair of Updates.
    EXPECT_THAT(Calls(), ElementsAre("C1.Init", "C2.Init", "C1.Start", "C2.Start", "C1.Update", "C2.Update", "C1.Update",
                                     "C2.Update"));
    ASSERT_NE(FindStarter(), nullptr);
    EXPECT_EQ(FindStarter()->Controllers().size(), 2u);
}

TEST_F(CoreSceneTest, ObjectWithoutControllerIsLoggedOnceAndSkipped) {
    WriteAsset("scenes/S", R"({"format": 1, "objects": [
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["C1", "Decor", "C2"]}]},
        {"name": "C1", "components": [{"type": "TestController", "m_label": "C1"}]},
        {"name": "Decor"},
        {"name": "C2", "components": [{"type": "TestController", "m_label": "C2"}]}
    ]})");
    Scenes().SetBuildList({"S"});
    LoadNow("S");
    // Capture begins after loading, so the error expected below comes from the frames; two of them
    // run to show that Decor is not reported again.
    CoreTests::LogCapture log;
    Frame();
    Frame();
    EXPECT_THAT(log.Errors(), ElementsAre("scene controller objects Decor is not a scene controller"));
    EXPECT_THAT(CallsOf("C2"), ElementsAre("Init", "Start", "Update", "Update"));
}

TEST_F(CoreSceneTest, ControllersSeeTheEngineAndEachOther) {
    WriteTemplate("SysA", R"([{"type": "TestSystem", "m_label": "A"}])");
    WriteAsset("scenes/S", R"({"format": 1, "objects": [
        {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": ["SysA"]}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["C1", "C2"]}]},
        {"name": "C1", "components": [{"type": "TestController", "m_label": "C1"}]},
        {"name": "C2", "components": [{"type": "OtherTestController", "m_label": "C2"}]}
    ]})");
    Scenes().SetBuildList({"S"});
    LoadNow("S");
    Frame();
    SceneStarter* starter = FindStarter();
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->Engine(), TamselEngine::Instance());
    // The comparison above would also pass with two null pointers, so null is excluded separately.
    EXPECT_NE(starter->Engine(), nullptr);
    auto* c1 = starter->GetController<TestController>();
    auto* c2 = starter->GetController<OtherTestController>();
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c1->m_label, "C1");   // C2 is a TestController too, but C1 comes first
    EXPECT_EQ(c2->m_label, "C2");
    EXPECT_EQ(c1->starter, starter);
    // A type that no listed controller implements gives nullptr.
    EXPECT_EQ(starter->GetController<IUnusedService>(), nullptr);
    EXPECT_EQ(starter->Engine()->GetSystem<TestSystem>()->m_label, "A");
}

TEST_F(CoreSceneTest, SceneWithoutEngineStillRunsItsControllers) {
    WriteAsset("scenes/S", R"({"format": 1, "objects": [
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["C1"]}]},
        {"name": "C1", "components": [{"type": "TestController", "m_label": "C1"}]}
    ]})");
    Scenes().SetBuildList({"S"});
    LoadNow("S");
    Frame();
    ASSERT_NE(FindStarter(), nullptr);
    // Engine() is null in such a scene, so a controller meant to run there has to test it before
    // use.
    EXPECT_EQ(FindStarter()->Engine(), nullptr);
    EXPECT_THAT(CallsOf("C1"), ElementsAre("Init", "Start", "Update"));
}

TEST_F(CoreSceneTest, DestroyedControllerIsDroppedNotCalled) {
    WriteAsset("scenes/S", R"({"format": 1, "objects": [
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["C1", "C2"]}]},
        {"name": "C1", "components": [{"type": "TestController", "m_label": "C1"}]},
        {"name": "C2", "components": [{"type": "TestController", "m_label": "C2"}]}
    ]})");
    Scenes().SetBuildList({"S"});
    LoadNow("S");
    Frame();
    SceneStarter* starter = FindStarter();
    ASSERT_NE(starter, nullptr);
    starter->GetController<TestController>()->GetSceneObject().Destroy();   // C1, at the end of the frame
    Frame();
    // Destroy takes effect only at the end of the frame just run, so that frame's calls are
    // discarded and the next one is judged alone.
    Calls().clear();
    Frame();
    EXPECT_THAT(Calls(), ElementsAre("C2.Update"));
    EXPECT_EQ(starter->Controllers().size(), 1u);
}

// The listed objects are weak references: one destroyed before the scene's first frame reads as an
// empty entry (logged), the others still run, and the starter reads the list without touching it.
TEST_F(CoreSceneTest, ListedObjectDestroyedBeforeTheFirstFrameReadsAsEmpty) {
    WriteAsset("scenes/S", R"({"format": 1, "objects": [
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["C1", "C2"]}]},
        {"name": "C1", "components": [{"type": "TestController", "m_label": "C1"}]},
        {"name": "C2", "components": [{"type": "TestController", "m_label": "C2"}]}
    ]})");
    Scenes().SetBuildList({"S"});
    LoadNow("S");
    SceneStarter* starter = FindStarter();
    ASSERT_NE(starter, nullptr);
    Platform::SceneObject::Find("C1")->Destroy();
    // Completes the pending destruction without running a frame, which would already have gathered
    // C1.
    Scenes().EndOfFrame();
    // The destroyed entry keeps its slot and reads as null, while the gathered list counted below
    // holds C2 alone.
    EXPECT_EQ(starter->SceneControllerObjs()[0], nullptr);
    Frame();
    EXPECT_THAT(CallsOf("C2"), ElementsAre("Init", "Start", "Update"));
    EXPECT_EQ(starter->Controllers().size(), 1u);
}
