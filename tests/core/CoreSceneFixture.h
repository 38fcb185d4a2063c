#pragma once
// A fresh scene manager and an asset folder of the test's own (scenes and templates written as
// JSON files into a temp dir), plus test systems and controllers that record their calls.
#include "core/ISceneController.h"
#include "core/ISceneStarter.h"
#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeInfo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace CoreTests {

// Every recorded call, as "<label>.<call>", in call order.
std::vector<std::string>& Calls();
std::vector<std::string> CallsOf(const std::string& label);
int CountOf(const std::string& call);

class TestSystem : public Platform::Component, public Tamsel::Core::ISystem {
    FERN_COMPONENT(TestSystem)
public:
    std::string m_label;
    std::string m_throwIn;   // name of a call that throws
    Tamsel::Core::TamselEngine* startedWith = nullptr;

    void InitSystem() override;
    void StartSystem(Tamsel::Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int buildIndex) override;

protected:
    void Record(const std::string& call);
};

// A second system type, for typed look-ups.
class OtherTestSystem : public TestSystem {
    FERN_COMPONENT(OtherTestSystem)
};

// Something no system is.
class IUnusedService {
public:
    virtual ~IUnusedService() = default;
};

class TestController : public Platform::Component, public Tamsel::Core::ISceneController {
    FERN_COMPONENT(TestController)
public:
    std::string m_label;
    Tamsel::Core::ISceneStarter* starter = nullptr;

    void InitSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Tamsel::Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

protected:
    void Record(const std::string& call) { Calls().push_back(m_label + "." + call); }
};

class OtherTestController : public TestController {
    FERN_COMPONENT(OtherTestController)
};

class CoreSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "<assets>/<resource>.json", e.g. WriteAsset("scenes/Boot", json).
    void WriteAsset(const std::string& resource, const std::string& text);
    // A template "templates/<name>" whose root carries `components` (a JSON array text).
    void WriteTemplate(const std::string& name, const std::string& components, const std::string& rect = "{}");
    void LoadNow(const std::string& scene);
    // One frame as the frame loop runs it.
    void Frame(float dt = 0.016f);
    Platform::SceneManager& Scenes() { return Platform::SceneManager::Instance(); }

    std::filesystem::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir
};

}  // namespace CoreTests
