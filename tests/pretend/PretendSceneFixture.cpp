/*
 * Gives the pretend-play tests a small running app: temporary asset and data folders, registered
 * components, and scenes that the tests write as JSON. SetUp prepares the folders and the
 * registry; a test then writes a scene, loads it with LoadNow and steps it with Frame. EventProbe
 * components in such a scene write every matching event and tap into the list behind Received(),
 * which the tests read to check what arrived and in what order. EndApp resets scenes and engine
 * but leaves the files, so a test can start again from saved data.
 */
#include "PretendSceneFixture.h"

#include "core/CoreComponents.h"
#include "core/TamselEngine.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateCache.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiComponents.h"
#include "pretend/IGameController.h"
#include "pretend/PretendComponents.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/SceneFrame.h"
#include "tween/TweenComponents.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace PretendTests {

using namespace Tamsel::Pretend;

// One list shared by all probes, so its order is the order of events across objects. It outlives
// each test, which is why SetUp and TearDown both clear it.
std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

// The strings are the keys a scene file uses for a probe; the fields of the base component are
// taken over as well.
void EventProbe::Describe(Platform::TypeBuilder<EventProbe>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_label", &EventProbe::m_label);
    t.Field("m_receiveEvs", &EventProbe::m_receiveEvs);
    t.Field("m_reply", &EventProbe::m_reply);
    t.Field("m_toScene", &EventProbe::m_toScene);
    t.Field("m_tappable", &EventProbe::m_tappable);
    t.Field("m_tapEv", &EventProbe::m_tapEv);
}

void EventProbe::InitComponent(Tamsel::Core::ISceneStarter* starter, IGameController& game) {
    PtdComponentActive::InitComponent(starter, game);
    if (m_tappable && Owner()) {
        // The handler has to exist before Gestures() is used on the next lines.
        Owner()->InitGestureHandler();
        Owner()->Gestures()->SetTappable();
        // A tap is written as "<object id>/<label>:tap" before its event is sent, so entries
        // caused by that event come after it.
        Owner()->Gestures()->OnTapListeners().Add([this](Platform::Vec2) {
            Received().push_back(Owner()->ObjectId() + "/" + m_label + ":tap");
            BroadcastEvent(m_tapEv);
        });
    }
}

// Returns true only if the probe is active and the event matches one in m_receiveEvs; otherwise
// nothing is written and no reply is sent.
bool EventProbe::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!FirstMatch(m_receiveEvs, ev, scope)) return false;
    // Indexed by the value of `scope`, so the names must stay in the order of the EventScope
    // values. Object "Box" with label "a" getting event "go" with scope 0 writes
    // "Box/a:go:Internal".
    static const char* const names[] = {"Internal", "Global", "Sibling"};
    Received().push_back(Owner()->ObjectId() + "/" + m_label + ":" + ev.m_eventId + ":" + names[static_cast<int>(scope)]);
    if (!m_toScene.empty()) GameController()->ToScene(m_toScene);
    // Sent after the entry above, so answers from other probes follow it in the list.
    BroadcastEvent(m_reply);
    return true;
}

void EventProbe::Send(const std::string& eventId, const std::string& senderId) {
    // Note the order: the event takes the sender first, while Send has the event id first.
    BroadcastEvent(BaseSenderEv(senderId, eventId));
}

void PretendSceneTest::SetUp() {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    m_assets.emplace("fern_pretend_assets");
    m_data.emplace("fern_pretend_data");
    Platform::DataFolder::SetPath(m_data->Path());
    // Clears what an earlier test may have left in the singletons before anything new is set up.
    Platform::SceneManager::Instance().Reset();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
    const std::filesystem::path dir = m_assets->Path();
    // The folder is captured by value because the locator is used long after SetUp returns. A
    // resource without a file gives an empty string.
    Platform::SceneFile::SetLocator([dir](std::string_view resource) {
        const std::filesystem::path file = dir / (std::string(resource) + ".json");
        return std::filesystem::exists(file) ? file.string() : std::string();
    });
    Platform::TemplateCache::Clear();
    auto& registry = Platform::ComponentRegistry::Instance();
    Platform::RegisterUiComponents(registry);
    Tamsel::Core::RegisterCoreComponents(registry);
    Tamsel::Tween::RegisterTweenComponents(registry);
    RegisterPretendComponents(registry);
    registry.Add<EventProbe>();
    Platform::ElementRect::SetScreenSize({1080, 1920});
    // The engine object that WriteScene puts into each scene lists these two templates by name, so
    // they have to be in place before the first load.
    WriteAsset("templates/Persisters", R"({"format": 1, "object": {"name": "Persisters",
        "components": [{"type": "GamePersisters"}, {"type": "PtdPersister"}]}})");
    WriteAsset("templates/PtdSystem", R"({"format": 1, "object": {"name": "PtdSystem",
        "components": [{"type": "PtdSystem"}]}})");
    Received().clear();
}

// Scenes, routines and engine go first and the two folders last, so the files are still there
// while their users are being reset.
void PretendSceneTest::TearDown() {
    Platform::SceneManager::Instance().Reset();
    Platform::RoutineScheduler::Instance().StopEverything();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
    Platform::SceneFile::SetLocator(nullptr);
    Platform::TemplateCache::Clear();
    Platform::Input::Reset();
    Received().clear();
    m_assets.reset();
    m_data.reset();
}

// Takes the resource name without extension, such as "templates/PtdSystem", and creates its folder
// if needed. The template cache is cleared after writing, so a test can replace an asset and have
// the new text read.
void PretendSceneTest::WriteAsset(const std::string& resource, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(m_assets->Path()) / (resource + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    Platform::TemplateCache::Clear();
}

// Builds a whole scene around the given parts. `mainChildren` is pasted between the brackets of a
// JSON list, so it is a comma-separated run of objects and may be empty. `extraObjects` become
// further roots; their comma is added only if there are any, because JSON allows none before a
// closing bracket.
void PretendSceneTest::WriteScene(const std::string& name, const std::string& screenId,
                                  const std::string& mainChildren, const std::string& extraObjects) {
    WriteAsset("scenes/" + name, R"({"format": 1, "objects": [
        {"name": "Engine", "components": [{"type": "TamselEngine", "m_systemTemplates": ["Persisters", "PtdSystem"]}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Game"]}]},
        {"name": "Game", "components": [{"type": "PtdGameController", "m_screenId": ")" +
                                 screenId + R"(", "m_mainScreen": "Main", "m_objectRoot": "Main"}]},
        {"name": "Main", "children": [)" + mainChildren + "]}" +
                                 (extraObjects.empty() ? "" : "," + extraObjects) + "]}");
}

void PretendSceneTest::LoadNow(const std::string& scene) {
    std::string error;
    // A failed ASSERT leaves only this function, so the calling test goes on unless it checks for
    // fatal failures itself.
    ASSERT_TRUE(Platform::SceneManager::Instance().LoadSceneNow(scene, &error)) << error;
}

// Input is cleared for the new frame first, so anything a test feeds must come between BeginFrame
// and the step, as FrameWithKey does.
void PretendSceneTest::Frame(float dt) {
    Platform::Input::BeginFrame();
    FernTest::StepSceneFrame(dt);
}

void PretendSceneTest::FrameWithKey(Platform::Key key) {
    Platform::Input::BeginFrame();
    Platform::Input::FeedKey(key, true);
    FernTest::StepSceneFrame(1.0f / 60.0f);
    // The release gets an input frame of its own without a scene step, so the key is down for
    // exactly one step and up again when the next Frame runs.
    Platform::Input::BeginFrame();
    Platform::Input::FeedKey(key, false);
}

void PretendSceneTest::EndApp() {
    Platform::SceneManager::Instance().Reset();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
}

// The part before the first slash names a root, the rest is a path below it: "Main/Box/Lid" looks
// for "Box/Lid" under "Main". Gives null if the root is not there.
Platform::SceneObject* PretendSceneTest::Find(const std::string& path) {
    const auto slash = path.find('/');
    Platform::SceneObject* root = Platform::SceneObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindByPath(path.substr(slash + 1));
}

// `index` counts the probes on that one object from 0. Null if the object is missing or has fewer
// probes.
EventProbe* PretendSceneTest::Probe(const std::string& path, int index) {
    Platform::SceneObject* o = Find(path);
    if (!o) return nullptr;
    auto probes = o->GetComponents<EventProbe>();
    return index < static_cast<int>(probes.size()) ? probes[static_cast<std::size_t>(index)] : nullptr;
}

std::string PretendSceneTest::ReadDataFile(const std::string& name) {
    // If the name cannot be joined to the data folder, the empty path fails to open. Both that and
    // a missing file give an empty string, so callers cannot tell them from an empty file.
    std::ifstream in(Platform::DataFolder::Join(name).value_or(""), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Needs a loaded scene with a root called "Game", as WriteScene makes it; the result of Find is
// used without a null check.
Tamsel::Pretend::PtdGameController* Game() {
    return PretendSceneTest::Find("Game")->GetComponent<Tamsel::Pretend::PtdGameController>();
}

// As with Game(), the object must exist. The pointer is null if it has no PtdObject.
Tamsel::Pretend::PtdObject* Obj(const std::string& path) {
    return PretendSceneTest::Find(path)->GetComponent<Tamsel::Pretend::PtdObject>();
}

}  // namespace PretendTests
