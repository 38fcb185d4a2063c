/*
 * Gives each core test its own small world and a record of what the engine called in it. Test
 * systems and controllers append their calls to one shared list, which the tests then query.
 * Assets written by a test land in a temp folder that the scene file locator points to, so loading
 * a scene finds them by resource name. Because the managers and the list outlive a single test,
 * they are reset both before and after it.
 */
#include "CoreSceneFixture.h"

#include "platform/scene/FieldTable.h"
#include "support/SceneFrame.h"
#include "core/CoreComponents.h"
#include "core/TamselEngine.h"
#include "platform/os/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/RuntimeError.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateCache.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace CoreTests {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The dot is part of the match, so label "A" does not pick up "AB.Start". "A.Init(2)" comes back
// as "Init(2)".
std::vector<std::string> CallsOf(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& c : Calls())
        if (c.rfind(label + ".", 0) == 0) out.push_back(c.substr(label.size() + 1));
    return out;
}

int CountOf(const std::string& call) {
    int n = 0;
    for (const auto& c : Calls()) n += c == call ? 1 : 0;
    return n;
}

void TestSystem::Describe(Platform::TypeBuilder<TestSystem>& t) {
    t.Field("m_label", &TestSystem::m_label);
    t.Field("m_throwIn", &TestSystem::m_throwIn);
}
void OtherTestSystem::Describe(Platform::TypeBuilder<OtherTestSystem>& t) { t.Base<TestSystem>(); }

// The call is recorded before the throw, so a failing call still shows in the list. m_throwIn
// matches as a prefix: "Init" also fits "Init(2)". An empty string is a prefix of everything,
// hence the check for it.
void TestSystem::Record(const std::string& call) {
    Calls().push_back(m_label + "." + call);
    if (!m_throwIn.empty() && call.rfind(m_throwIn, 0) == 0) FERN_THROW("failure in " + call);
}

// A system object without a parent records -1.
void TestSystem::InitSystem() {
    // How many system objects exist under the engine while this one initialises.
    Record("Init(" + std::to_string(GetSceneObject().Parent() ? GetSceneObject().Parent()->ChildCount() : -1) + ")");
}
void TestSystem::StartSystem(Tamsel::Core::TamselEngine& engine) {
    startedWith = &engine;
    Record("Start");
}
void TestSystem::UpdateSystem(float) { Record("Update"); }
void TestSystem::OnChangeScene(int buildIndex) { Record("Change:" + std::to_string(buildIndex)); }

void TestController::Describe(Platform::TypeBuilder<TestController>& t) { t.Field("m_label", &TestController::m_label); }
void OtherTestController::Describe(Platform::TypeBuilder<OtherTestController>& t) { t.Base<TestController>(); }

void TestController::InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) {
    starter = &sceneStarter;
    Record("Init");
}
void TestController::StartSceneController(Tamsel::Core::ISceneStarter&) { Record("Start"); }
void TestController::UpdateSceneController(float) { Record("Update"); }

void CoreSceneTest::SetUp() {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    m_temp.emplace("fern_core");
    m_dir = m_temp->Path();
    std::filesystem::create_directories(m_dir);
    Platform::SceneManager::Instance().Reset();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
    // The locator captures a copy of the path, so it does not depend on the test object.
    const std::filesystem::path dir = m_dir;
    Platform::SceneFile::SetLocator([dir](std::string_view resource) {
        const std::filesystem::path file = dir / (std::string(resource) + ".json");
        return std::filesystem::exists(file) ? file.string() : std::string();
    });
    Platform::TemplateCache::Clear();
    auto& registry = Platform::ComponentRegistry::Instance();
    Tamsel::Core::RegisterCoreComponents(registry);
    registry.Add<TestSystem>();
    registry.Add<OtherTestSystem>();
    registry.Add<TestController>();
    registry.Add<OtherTestController>();
    Platform::ElementRect::SetScreenSize({1080, 1920});
    Calls().clear();
}

void CoreSceneTest::TearDown() {
    // The scene goes first, while the rest is still in place; the temp folder is let go last,
    // after the locator into it is gone.
    Platform::SceneManager::Instance().Reset();
    Platform::RoutineScheduler::Instance().StopEverything();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
    Platform::SceneFile::SetLocator(nullptr);
    Platform::TemplateCache::Clear();
    Calls().clear();
    m_temp.reset();
}

void CoreSceneTest::WriteAsset(const std::string& resource, const std::string& text) {
    const std::filesystem::path file = m_dir / (resource + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything loads it. Clearing the cache then lets a rewritten template take effect.
    std::ofstream(file, std::ios::binary) << text;
    Platform::TemplateCache::Clear();
}

// All three arguments are pasted into the JSON as they are: name must need no escaping, components
// and rect must be valid JSON.
void CoreSceneTest::WriteTemplate(const std::string& name, const std::string& components, const std::string& rect) {
    WriteAsset("templates/" + name, R"({"format": 1, "object": {"name": ")" + name + R"(", "rect": )" + rect +
                                        R"(, "components": )" + components + "}}");
}

// A failed ASSERT leaves just this helper; the calling test runs on unless it checks for the
// failure.
void CoreSceneTest::LoadNow(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(Scenes().LoadSceneNow(scene, &error)) << error;
}

void CoreSceneTest::Frame(float dt) {
    FernTest::StepSceneFrame(dt);
}

}  // namespace CoreTests
