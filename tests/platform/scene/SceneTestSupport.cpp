/*
 * Backs the scene tests with components whose hooks append to one shared event list, and with a
 * fixture that starts from a reset scene manager, a cleared template cache and a temp asset
 * folder. The Describe functions bind the names used in scene files to members. SetUp registers
 * the components and loads an index with no files; from then on writing a resource adds it to
 * m_index, and the whole index is written and loaded again. Both SetUp and TearDown clear the
 * events last or after the reset, so hooks recorded by the reset do not reach the next test.
 */
#include "SceneTestSupport.h"

#include "platform/scene/FieldTable.h"
#include "support/SceneFrame.h"
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace SceneTests {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Compares the name with its dot, so "Label" gives "Awake" for "Label.Awake" but skips
// "Label2.Awake". Objects that share a name end up in one list.
std::vector<std::string> EventsOf(const std::string& object) {
    std::vector<std::string> out;
    for (const auto& e : Events())
        if (e.rfind(object + ".", 0) == 0) out.push_back(e.substr(object.size() + 1));
    return out;
}

void Recorder::Describe(Platform::TypeBuilder<Recorder>& t) {
    t.Field("tag", &Recorder::tag);
    t.Field("number", &Recorder::number);
    t.Field("other", &Recorder::other);
    t.Field("peer", &Recorder::peer);
    t.Field("weakOther", &Recorder::weakOther);
    t.Field("throwIn", &Recorder::throwIn);
    t.Method("Poke", &Recorder::Poke);
    t.Method("Say", &Recorder::Say);
    t.Method("Count", &Recorder::Count);
    t.Method("Touch", &Recorder::Touch);
}

void Recorder::Record(const std::string& hook) {
    Events().push_back(Name() + "." + hook);
    // The event is already stored when the throw happens, so a hook that fails still shows in the
    // list. The text must match in full, "Say:hi" rather than "Say".
    if (hook == throwIn) FERN_THROW("boom in " + hook);
}

void Span::Describe(Platform::RecordBuilder<Span>& r) {
    r.Field("min", &Span::min);
    r.Field("max", &Span::max);
    r.Field("target", &Span::target);
}

void Marker::Describe(Platform::TypeBuilder<Marker>& t) {
    t.Field("color", &Marker::color);
    t.Field("list", &Marker::list);
    t.Field("point", &Marker::point);
    t.Field("flag", &Marker::flag);
    t.Field("sprite", &Marker::sprite);
    t.Field("prefab", &Marker::prefab);
    t.Field("text", &Marker::text);
    t.Field("onClick", &Marker::onClick);
    t.Field("recorder", &Marker::recorder);
    t.Field("spans", &Marker::spans);
}

void SceneTest::SetUp() {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Warning);
    m_temp.emplace("fern_scene");
    m_dir = m_temp->Path();
    std::filesystem::create_directories(m_dir);
    Platform::SceneManager::Instance().Reset();
    Platform::SceneFile::SetLocator(nullptr);
    Platform::TemplateCache::Clear();
    auto& registry = Platform::ComponentRegistry::Instance();
    Platform::RegisterSceneComponents(registry);
    registry.Add<Recorder>();
    registry.Add<Marker>();
    Platform::ElementRect::SetScreenSize({1080, 1920});
    WriteIndex();
    Events().clear();
}

void SceneTest::TearDown() {
    Platform::SceneManager::Instance().Reset();
    Platform::RoutineScheduler::Instance().StopEverything();
    Platform::TemplateCache::Clear();
    Events().clear();
    m_temp.reset();
}

std::string SceneTest::WriteAsset(const std::string& resource, const std::string& text) {
    const std::filesystem::path file = m_dir / (resource + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    m_index[resource] = resource + ".json";
    WriteIndex();
    // A template parsed earlier would otherwise still be served from the cache after its file is
    // rewritten here.
    Platform::TemplateCache::Clear();
    return file.string();
}

void SceneTest::WriteResource(const std::string& resource, const std::string& file, const std::string& bytes) {
    const std::filesystem::path path = m_dir / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    m_index[resource] = file;
    WriteIndex();
}

void SceneTest::WriteIndex() {
    Platform::Json files = Platform::Json::object();
    for (const auto& [resource, file] : m_index) files[resource] = file;
    // The stream is a temporary that closes at the end of this statement, so the index is complete
    // on disk before Init reads it.
    std::ofstream(m_dir / "index.json") << Platform::Json{{"format", 1}, {"files", files}}.dump();
    ASSERT_TRUE(Platform::Resources::Init(m_dir.string()));
}

void SceneTest::Frame(float dt) {
    FernTest::StepSceneFrame(dt);
}

}  // namespace SceneTests
