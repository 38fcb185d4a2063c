/*
 * Loads small scenes with a TamselEngine in them, runs frames, and checks which calls the systems
 * and scene controllers received and in which order. The fixture writes templates and scenes as
 * assets before a test loads "Boot" by name. The test components append each call as text, such as
 * "A.Init(1)", to the shared list behind Calls(), and the assertions read that list. Tests clear
 * it between phases, so a count covers what happened since the last clear.
 */
#include "support/ParentalGateOff.h"
#include "CoreSceneFixture.h"
#include "LogCapture.h"
#include "core/SceneStarter.h"
#include "core/TamselEngine.h"
#include "platform/os/OpenUrl.h"
#include "platform/scene/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace CoreTests;
using Tamsel::Core::ISystem;
using Tamsel::Core::SceneStarter;
using Tamsel::Core::TamselEngine;
using ::testing::ElementsAre;

namespace {

// Position of the first matching entry, or -1 when the call was not recorded. Since -1 compares as
// earlier than every found position, an order check needs the earlier call to be known as present.
int IndexOf(const std::string& call) {
    const auto& calls = Calls();
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

// Searches the live scene objects instead of asking Instance(), which can name one engine while a
// second still exists. A root counts itself too, since the engine component sits on a root object.
int CountEngines() {
    int n = 0;
    for (Platform::SceneObject* root : Platform::SceneManager::Instance().Roots())
        n += static_cast<int>(root->GetComponentsInChildren<TamselEngine>(true).size());
    return n;
}

class EngineTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        // Four different numbers, so that swapped axes or a mix-up of position and size would
        // show. SysB and SysC state no placement.
        WriteTemplate("SysA", R"([{"type": "TestSystem", "m_label": "A"}])", R"({"pos": [10, 20], "size": [30, 40]})");
        WriteTemplate("SysB", R"([{"type": "OtherTestSystem", "m_label": "B"}])");
        WriteTemplate("SysC", R"([{"type": "TestSystem", "m_label": "C"}])");
        // Boot: the engine, the starter and two controllers; Other: a starter and one controller.
        WriteAsset("scenes/Boot", R"({"format": 1, "objects": [
            {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": ["SysA", "SysB", "SysC"]}]},
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["C1", "C2"]}]},
            {"name": "C1", "components": [{"type": "TestController", "m_label": "C1"}]},
            {"name": "C2", "components": [{"type": "OtherTestController", "m_label": "C2"}]}
        ]})");
        WriteAsset("scenes/Other", R"({"format": 1, "objects": [
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["C3"]}]},
            {"name": "C3", "components": [{"type": "TestController", "m_label": "C3"}]}
        ]})");
        // The place in this list is the scene's index: Boot is reported as "Change:0", Other as
        // "Change:1".
        Scenes().SetBuildList({"Boot", "Other"});
    }
};

}  // namespace

TEST_F(EngineTest, SystemsAreInitialisedOneByOneThenStartedThenToldOfTheFirstScene) {
    // No Frame runs before the comparison below, so the whole engine start belongs to the load
    // itself.
    LoadNow("Boot");
    // System k is initialised before system k + 1 exists; every Init before the first Start;
    // the first scene's notification after every Start.
    EXPECT_THAT(Calls(), ElementsAre("A.Init(1)", "B.Init(2)", "C.Init(3)", "A.Start", "B.Start", "C.Start", "A.Change:0",
                                     "B.Change:0", "C.Change:0"));
    TamselEngine* engine = TamselEngine::Instance();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->Systems().size(), 3u);
    EXPECT_EQ(static_cast<TestSystem*>(engine->GetSystem<TestSystem>())->startedWith, engine);

    // Copies under the engine object, named "<template>(Clone)", with the template's placement.
    Platform::SceneObject& engineObject = engine->GetSceneObject();
    ASSERT_EQ(engineObject.ChildCount(), 3);
    EXPECT_EQ(engineObject.Child(0)->Name(), "SysA(Clone)");
    EXPECT_EQ(engineObject.Child(0)->Rect().AnchoredPosition(), (Platform::Vec2{10, 20}));
    EXPECT_EQ(engineObject.Child(0)->Rect().Size(), (Platform::Vec2{30, 40}));
    EXPECT_TRUE(engineObject.SurvivesSceneLoads());

    // Controllers start in the first frame, after the systems heard of the scene.
    Calls().clear();
    Frame();
    // A new controller goes through all three calls within its first frame.
    EXPECT_THAT(CallsOf("C1"), ElementsAre("Init", "Start", "Update"));
    EXPECT_LT(IndexOf("C2.Init"), IndexOf("C1.Start"));   // every Init before the first Start
    // C1.Init is known to be present from the check above, so this also proves that C2.Init was
    // recorded: a missing call would give -1.
    EXPECT_LT(IndexOf("C1.Init"), IndexOf("C2.Init"));
    EXPECT_EQ(CountOf("A.Update"), 1);
    EXPECT_EQ(CountOf("C.Update"), 1);
    // The systems update in template order.
    EXPECT_LT(IndexOf("A.Update"), IndexOf("B.Update"));
    EXPECT_LT(IndexOf("B.Update"), IndexOf("C.Update"));
}

TEST_F(EngineTest, EngineAndSystemsSurviveLoadsAndHearEachLoadOnce) {
    LoadNow("Boot");
    Frame();
    TamselEngine* engine = TamselEngine::Instance();
    Calls().clear();
    Scenes().LoadScene("Other");
    Frame();   // the load runs at the end of this frame
    EXPECT_EQ(TamselEngine::Instance(), engine);
    // Update comes first because the load waits for the end of the frame. There is no Init or
    // Start, as the systems are kept and not built again.
    EXPECT_THAT(CallsOf("A"), ElementsAre("Update", "Change:1"));
    EXPECT_EQ(CountOf("B.Change:1"), 1);
    EXPECT_EQ(CountOf("C.Change:1"), 1);
    Calls().clear();
    Frame();
    EXPECT_THAT(CallsOf("C3"), ElementsAre("Init", "Start", "Update"));
    EXPECT_TRUE(CallsOf("C1").empty());   // the old scene's controllers are gone with it
    EXPECT_EQ(CountOf("A.Update"), 1);
}

TEST_F(EngineTest, ASecondEngineRemovesItselfAndNothingIsSetUpTwice) {
    LoadNow("Boot");
    Frame();
    TamselEngine* engine = TamselEngine::Instance();
    // A copy of the pointers, so the later comparison shows the same system objects in the same
    // order.
    const std::vector<ISystem*> systems = engine->Systems();
    // Leaving for Other first removes the old C1 and C2, so that the return to Boot is a real
    // change of scene.
    Scenes().LoadScene("Other");
    Frame();
    Calls().clear();
    Scenes().LoadScene("Boot");   // holds an engine object again
    Frame();
    EXPECT_EQ(TamselEngine::Instance(), engine);
    EXPECT_EQ(engine->Systems(), systems);
    for (const char* label : {"A", "B", "C"}) {
        // The number in an Init entry varies with the system, so all three possible numbers are
        // added up: a second initialisation under any of them would make the sum non-zero.
        EXPECT_EQ(CountOf(std::string(label) + ".Init(1)") + CountOf(std::string(label) + ".Init(2)") +
                      CountOf(std::string(label) + ".Init(3)"),
                  0)
            << label;
        EXPECT_EQ(CountOf(std::string(label) + ".Start"), 0) << label;
        // Two engine objects exist for a moment here, yet each system hears of the scene once.
        EXPECT_EQ(CountOf(std::string(label) + ".Change:0"), 1) << label;
    }
    Frame();   // the newcomer's object is destroyed at the end of the frame it was created in
    EXPECT_EQ(CountEngines(), 1);
    EXPECT_EQ(engine->GetSceneObject().ChildCount(), 3);
    // Two frames have run since the list was cleared, so 2 means one update in each; a second
    // working engine would raise it.
    EXPECT_EQ(CountOf("A.Update"), 2);   // one engine updates, once per frame
    EXPECT_EQ(CountOf("C1.Init"), 1);    // the reloaded scene's controllers start normally
}

TEST_F(EngineTest, GetSystemFindsTheFirstOfATypeOrNull) {
    CoreTests::LogCapture log;
    LoadNow("Boot");
    TamselEngine* engine = TamselEngine::Instance();
    auto* a = engine->GetSystem<TestSystem>();
    auto* b = engine->GetSystem<OtherTestSystem>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->m_label, "A");   // B is a TestSystem too, but A comes first
    EXPECT_EQ(b->m_label, "B");
    // Each system matches ISystem, so the first in template order is returned.
    EXPECT_EQ(engine->GetSystem<ISystem>(), static_cast<ISystem*>(a));
    EXPECT_EQ(engine->GetSystem<IUnusedService>(), nullptr);
    // The scene does hold a SceneStarter, but it is not one of the engine's systems.
    EXPECT_EQ(engine->GetSystem<SceneStarter>(), nullptr);
    // Asking for a type nobody has is an ordinary question and logs no error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(EngineTest, TemplateWithoutASystemIsReportedAndSkipped) {
    WriteTemplate("Empty", "[]");
    // Replaces the fixture's Boot before it is loaded. Without a starter or controllers, the call
    // list holds entries of the systems alone.
    WriteAsset("scenes/Boot", R"({"format": 1, "objects": [
        {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": ["SysA", "Empty", "SysC"]}]}
    ]})");
    CoreTests::LogCapture log;
    LoadNow("Boot");
    EXPECT_THAT(log.Errors(), ElementsAre("system object Empty(Clone) carries no system"));
    EXPECT_EQ(TamselEngine::Instance()->Systems().size(), 2u);
    // The number follows the place in the template list: C reports 3 although it is the second
    // system that exists.
    EXPECT_THAT(Calls(), ElementsAre("A.Init(1)", "C.Init(3)", "A.Start", "C.Start", "A.Change:0", "C.Change:0"));
}

TEST_F(EngineTest, AnErrorInOneSystemEndsThatPassOnly) {
    // Overwrites the template from SetUp; this must come before the load that reads it.
    WriteTemplate("SysA", R"([{"type": "TestSystem", "m_label": "A", "m_throwIn": "Update"}])");
    CoreTests::LogCapture log;
    LoadNow("Boot");
    Calls().clear();
    Frame();
    // A throws: B and C are not updated in this pass; the controllers' pass runs on its own.
    EXPECT_EQ(CountOf("A.Update"), 1);
    EXPECT_EQ(CountOf("B.Update"), 0);
    EXPECT_EQ(CountOf("C1.Update"), 1);
    EXPECT_FALSE(log.Errors().empty());
    Frame();
    // The list was not cleared between the two frames, so 2 stands for one update in each.
    EXPECT_EQ(CountOf("A.Update"), 2);   // the next frame runs normally
}

TEST_F(EngineTest, GlobalMessengerAndOpenUrl) {
    struct Ping {
        int n;
    };
    struct Listener : Tamsel::Generic::IObserver<Ping> {
        int got = 0;
        void ReceiveMessage(Ping p) override { got += p.n; }
    } listener;
    LoadNow("Boot");
    TamselEngine* engine = TamselEngine::Instance();
    engine->AddGlobalObserver(&listener);
    // The second registration of the same observer adds nothing: one Ping{2} gives 2 below, not 4.
    engine->AddGlobalObserver(&listener);
    engine->BroadcastGlobalEvent(Ping{2});
    EXPECT_EQ(listener.got, 2);
    EXPECT_TRUE(engine->RemoveGlobalObserver(&listener));
    engine->BroadcastGlobalEvent(Ping{5});
    EXPECT_EQ(listener.got, 2);

    std::vector<std::string> opened;
    // Stands in for opening a real browser and notes each address that gets through. It refers to
    // the local vector, so it has to be taken out again before the test ends.
    Platform::OpenUrl::SetLauncherForTest([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    CoreTests::LogCapture log;
    {
        // Lives in a block of its own, so that the gate is on again for the call after it.
        FernTest::ParentalGateOff gateOff;
        EXPECT_TRUE(TamselEngine::OpenURL("https://example.org/privacy"));
        // Refused even with the gate off, because of its scheme. The final check on the opened
        // addresses shows that it did not reach the launcher.
        EXPECT_FALSE(TamselEngine::OpenURL("file:///etc/passwd"));
    }
    EXPECT_FALSE(TamselEngine::OpenURL("https://example.org/terms")) << "the gate is on and this engine has none";
    EXPECT_EQ(log.Count("no gate system"), 1);
    Platform::OpenUrl::SetLauncherForTest(nullptr);
    EXPECT_THAT(opened, ElementsAre("https://example.org/privacy"));
}

TEST_F(EngineTest, ResetForTestsLetsAnotherEngineStart) {
    LoadNow("Boot");
    ASSERT_NE(TamselEngine::Instance(), nullptr);
    Scenes().Reset();
    // Has to hold before the next load, as an engine that finds another one already in place
    // removes itself.
    EXPECT_EQ(TamselEngine::Instance(), nullptr);   // a destroyed engine is not handed out
    Scenes().SetBuildList({"Boot", "Other"});
    Calls().clear();
    LoadNow("Boot");
    EXPECT_NE(TamselEngine::Instance(), nullptr);
    // Counted after the clear, so this start belongs to the second engine.
    EXPECT_EQ(CountOf("A.Start"), 1);
}
