#pragma once
// Shared pieces of the scene tests: a component that records its hooks, a log capture, and a
// fixture with a fresh scene manager and an asset folder of its own in a temp dir.
#include "platform/media/Resources.h"
#include "platform/os/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/RuntimeError.h"
#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/Binding.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TextAsset.h"
#include "platform/scene/TemplateCache.h"
#include "platform/scene/TypeInfo.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace SceneTests {

// Every hook of every Recorder, as "<object>.<Hook>", in call order.
std::vector<std::string>& Events();
std::vector<std::string> EventsOf(const std::string& object);

class Recorder : public Platform::Component {
    FERN_COMPONENT(Recorder)

public:
    std::string throwIn;   // hook name that throws
    std::string tag;       // field read from files
    int number = 0;
    Platform::SceneObject* other = nullptr;
    Recorder* peer = nullptr;
    Platform::Handle<Platform::SceneObject> weakOther;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update(float) override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

    void Poke() { Record("Poke"); }
    void Say(std::string word) { Record("Say:" + word); }
    void Count(int n) { Record("Count:" + std::to_string(n)); }
    void Touch(Platform::SceneObject* o) { Record(std::string("Touch:") + (o ? o->Name() : "null")); }

private:
    void Record(const std::string& hook);
};

// A value record used inside a component's field table.
struct Span {
    FERN_RECORD(Span)
    float min = 0;
    float max = 1;
    Platform::SceneObject* target = nullptr;
};

// Another type, so files can name a component the object lacks.
class Marker : public Platform::Component {
    FERN_COMPONENT(Marker)

public:
    Platform::Color color;
    std::vector<int> list;
    Platform::Vec2 point;
    bool flag = false;
    std::shared_ptr<Platform::Sprite> sprite;
    Platform::TemplateRef prefab;
    Platform::TextAsset text;
    std::vector<Platform::Binding> onClick;
    Platform::Handle<Recorder> recorder;
    std::vector<Span> spans;
};

using FernTest::LogCapture;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "<assets>/<resource>.json" and indexes it, e.g. WriteAsset("scenes/A", json).
    std::string WriteAsset(const std::string& resource, const std::string& text);
    // Writes "<assets>/<file>" and indexes it as `resource` (pictures, texts).
    void WriteResource(const std::string& resource, const std::string& file, const std::string& bytes);
    // One frame as the frame loop runs it.
    void Frame(float dt = 0.016f);
    Platform::SceneManager& Scenes() { return Platform::SceneManager::Instance(); }

    std::filesystem::path m_dir;
    std::optional<FernTest::TempDir> m_temp;   // owns m_dir

private:
    void WriteIndex();
    std::map<std::string, std::string> m_index;
};

}  // namespace SceneTests
