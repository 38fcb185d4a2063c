// Costs of the pretend-play framework on a scene of 300 framework objects carrying 1,000
// components, most of them inactive (a tap cycle, a drag-and-drop, a collider and a layerable on
// each object, of which only a few are switched on):
//  - BM_Delivery/N: one event delivered to every object when N receivers match it (the cost
//    should grow with N, the matching receivers, not with the square of the scene);
//  - BM_Frame: one frame of the scene (controllers, every object's components, tweens);
//  - BM_DragFrame: one frame while an object is dragged across the scene (the move, the
//    drawing controller, then a drop every 30 frames with its collision task).
#include "core/CoreComponents.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplateCache.h"
#include "platform/ui/UiComponents.h"
#include "pretend/BaseSenderEv.h"
#include "pretend/IActiveComponent.h"
#include "pretend/IComponent.h"
#include "pretend/PretendComponents.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "tween/TweenComponents.h"
#include "ui/CGestureHandler.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr int kObjects = 300;

// Object i: a tap cycle switched on by "on<i>", a drag-and-drop whose activation record takes
// "hit" for the first `matching` objects, a collider (all three inactive), and on every third
// object a layerable: 300 objects, 1,000 components.
std::string SceneText(int matching) {
    std::string objects;
    for (int i = 0; i < kObjects; ++i) {
        const std::string name = "O" + std::to_string(i);
        const int x = (i % 20) * 50 - 500;
        const int y = (i / 20) * 100 - 700;
        if (!objects.empty()) objects += ",";
        objects += R"({"name": ")" + name + R"(", "rect": {"pos": [)" + std::to_string(x) + "," + std::to_string(y) +
                   R"(], "size": [40, 40]}, "components": [
            {"type": "PtdObject", "m_isSaveable": true},
            {"type": "PtdTappable", "m_isInactive": true, "m_activateEvs": [{"m_type": 1, "m_eventId": "on)" + std::to_string(i) +
                   R"(", "m_compareSenderType": 1, "m_flag": true}], "m_tapData": [{"m_eventId": "t"}]},
            {"type": "PtdDragDrop", "m_isInactive": true, "m_activateEvs": [{"m_type": 1, "m_eventId": ")" +
                   (i < matching ? std::string("hit") : "miss" + std::to_string(i)) + R"(", "m_compareSenderType": 1}]},
            {"type": "PtdCollider", "m_isInactive": true, "m_colliders": [{"m_id": "c", "m_area": "Main/)" + name + R"("}]})" +
                   (i % 3 == 0 ? R"(, {"type": "PtdLayerable"})" : "") + "]}";
    }
    return R"({"format": 1, "objects": [
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["Game"]}]},
        {"name": "Game", "components": [{"type": "PtdGameController", "m_screenId": "bench", "m_mainScreen": "Main",
                                         "m_objectRoot": "Main", "m_layerGroup": "Main"}]},
        {"name": "Main", "children": [)" +
           objects + "]}]}";
}

class BenchScene {
public:
    explicit BenchScene(int matching = 0) {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
        std::string pattern = (fs::temp_directory_path() / "fernlark-pretend-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_dir = pattern;
        fs::create_directories(m_dir + "/scenes");
        fs::create_directories(m_dir + "/data");
        std::ofstream(m_dir + "/scenes/Bench.json") << SceneText(matching);
        Platform::DataFolder::SetPath(m_dir + "/data");
        const std::string dir = m_dir;
        Platform::SceneFile::SetLocator([dir](std::string_view resource) {
            const fs::path file = fs::path(dir) / (std::string(resource) + ".json");
            return fs::exists(file) ? file.string() : std::string();
        });
        Platform::TemplateCache::Clear();
        auto& registry = Platform::ComponentRegistry::Instance();
        Platform::RegisterUiComponents(registry);
        Tamsel::Core::RegisterCoreComponents(registry);
        Tamsel::Tween::RegisterTweenComponents(registry);
        Tamsel::Pretend::RegisterPretendComponents(registry);
        Platform::ElementRect::SetScreenSize({1080, 1920});
        Platform::SceneManager::Instance().Reset();
        std::string error;
        m_ok = Platform::SceneManager::Instance().LoadSceneNow("Bench", &error);
        if (m_ok) Frame();
        game = Platform::SceneObject::Find("Game") ? Platform::SceneObject::Find("Game")->GetComponent<Tamsel::Pretend::PtdGameController>()
                                                   : nullptr;
        m_ok = m_ok && game && game->Objects().size() == static_cast<std::size_t>(kObjects);
    }
    ~BenchScene() {
        Platform::SceneManager::Instance().Reset();
        Platform::SceneFile::SetLocator(nullptr);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    bool Ok() const { return m_ok; }
    static void Frame() {
        Platform::SceneManager::Instance().Update(1.0f / 60.0f);
        Platform::RoutineScheduler::Instance().Step(1.0f / 60.0f);
        Platform::SceneManager::Instance().EndOfFrame();
    }
    // Switches on the tap cycles of the first n objects.
    void Activate(int n) {
        auto& sender = *game->Objects()[0];
        for (int i = 0; i < n; ++i) game->BroadcastEvent(sender, Tamsel::Pretend::BaseSenderEv("bench", "on" + std::to_string(i)));
    }
    Tamsel::Pretend::PtdGameController* game = nullptr;

private:
    std::string m_dir;
    bool m_ok = false;
};

void BM_Delivery(benchmark::State& state) {
    const int matching = static_cast<int>(state.range(0));
    BenchScene scene(matching);
    if (!scene.Ok()) {
        state.SkipWithError("the bench scene did not start");
        return;
    }
    Tamsel::Pretend::PtdObject& sender = *scene.game->Objects()[0];
    const Tamsel::Pretend::BaseSenderEv ev("bench", "hit");
    for (auto _ : state) scene.game->BroadcastEvent(sender, ev);
    state.counters["matching"] = matching;
}
BENCHMARK(BM_Delivery)->Arg(0)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    BenchScene scene;
    if (!scene.Ok()) {
        state.SkipWithError("the bench scene did not start");
        return;
    }
    scene.Activate(30);
    for (auto _ : state) BenchScene::Frame();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_DragFrame(benchmark::State& state) {
    BenchScene scene;
    if (!scene.Ok()) {
        state.SkipWithError("the bench scene did not start");
        return;
    }
    auto& sender = *scene.game->Objects()[0];
    // Switch on the dragged object's drag-and-drop and every collider.
    for (auto* o : scene.game->Objects())
        for (auto* c : o->ComponentSystem().Components())
            if (auto* a = dynamic_cast<Tamsel::Pretend::IActiveComponent*>(c)) a->SetIsActive(true);
    Tamsel::UI::CGestureHandler& g = *sender.Gestures();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) g.OnStartSwipeListeners().Emit(Tamsel::UI::SwipeEventData({0, 0}, {0, 0}));
        g.OnSwipingListeners().Emit(Tamsel::UI::SwipeEventData({6, 4}, {0, 0}));
        BenchScene::Frame();
        if (frame % 30 == 29) g.OnEndSwipeListeners().Emit(Tamsel::UI::SwipeEventData({0, 0}, {0, 0}));
        ++frame;
    }
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
