// The selection screen of the real app, headless at 540 x 960, with a pack of 50 books of 20
// pages served from the app's assets through file addresses:
//   BM_SelectionScrollFrame: one frame at rest (step 0) and while the list scrolls from top to
//     bottom and back (step 40); the
//     counters report how many thumbnails hold a picture at most and at the end (only those on
//     screen, so the number stays flat however long the list is).
//   BM_TapCachedPageToGameFrame: a tap on a thumbnail whose page is cached, to the first frame
//     of the colouring scene "Game".
#include "ComponentLibraries.h"

#include "content/ColoringBook.h"
#include "content/ColoringLevelSelectSystem.h"
#include "content/ColoringThumb.h"
#include "content/LoadResourcesController.h"
#include "core/TamselEngine.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/Files.h"
#include "platform/sdl/Application.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Fernlark::Coloring::ColoringLevelSelectSystem;

constexpr int kBooks = 50;
constexpr int kPages = 20;

// A copy of the built assets whose bundled catalogue lists 50 books of 20 pages, and a data folder.
class BigPack {
public:
    BigPack() {
        std::string pattern = (fs::temp_directory_path() / "fernlark-content-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_root = pattern;
        fs::copy(FERN_BUILT_ASSET_DIR, Assets(), fs::copy_options::recursive);
        fs::create_directories(Data());
        const std::vector<Platform::Color32> pixels(280u * 280u, Platform::Color32{240, 200, 120, 255});
        const auto thumb = Platform::ImageCodec::EncodePng(280, 280, pixels);
        const std::vector<Platform::Color32> pagePixels(1024u * 1024u, Platform::Color32{255, 255, 255, 255});
        const auto page = Platform::ImageCodec::EncodePng(1024, 1024, pagePixels);
        std::string catalogue = "{\"datas\":[";
        for (int b = 0; b < kBooks; ++b) {
            const std::string dir = "big/b" + std::to_string(b);
            fs::create_directories(Assets() + "/books/" + dir);
            Platform::Files::WriteAllBytes(Assets() + "/books/" + dir + "/icon.png", thumb);
            catalogue += std::string(b ? "," : "") + "{\"key\":\"Book " + std::to_string(b) + "\",\"icon\":\"" + dir + "/icon.png\",\"urls\":[";
            for (int p = 0; p < kPages; ++p) {
                const std::string name = dir + "/p" + std::to_string(p);
                Platform::Files::WriteAllBytes(Assets() + "/books/" + name + "_thumb.png", thumb);
                if (b == 0 && p == 0) Platform::Files::WriteAllBytes(Assets() + "/books/" + name + ".png", page);
                catalogue += std::string(p ? "," : "") + "\"" + name + "_thumb.png\",\"" + name + ".png\"";
            }
            catalogue += "]}";
        }
        catalogue += "]}";
        Platform::Files::WriteAllText(Assets() + "/books/catalogue.json", catalogue);
    }
    ~BigPack() {
        std::error_code ec;
        if (!m_root.empty()) fs::remove_all(m_root, ec);
    }
    std::string Assets() const { return m_root + "/assets"; }
    std::string Data() const { return m_root + "/data"; }

private:
    std::string m_root;
};

Platform::AppConfig Config(const BigPack& pack) {
    Platform::AppConfig config;
    config.assetDir = pack.Assets();
    config.dataDir = pack.Data();
    config.headless = true;
    config.width = 540;
    config.height = 960;
    config.fixedDt = 1.0f / 60.0f;
    return config;
}

ColoringLevelSelectSystem* SelectionSystem() {
    auto* engine = Tamsel::Core::TamselEngine::Instance();
    return engine ? engine->GetSystem<ColoringLevelSelectSystem>() : nullptr;
}

// Starts the app, opens the selection screen and lets the first pictures arrive.
ColoringLevelSelectSystem* OpenSelection(Platform::Application& app, const BigPack& pack, std::string& error) {
    if (!app.Init(Config(pack), Fernlark::Runner::RegisterComponentLibraries, &error)) return nullptr;
    Platform::SceneManager::Instance().LoadScene("LevelSelectCombo");
    ColoringLevelSelectSystem* system = nullptr;
    for (int i = 0; i < 600; ++i) {
        app.RunFrame();
        system = SelectionSystem();
        if (system && system->Books().size() == static_cast<std::size_t>(kBooks) &&
            Platform::SceneManager::Instance().ActiveScene().name == "LevelSelectCombo" &&
            system->GetResourceLoader()->InFlightCount() == 0 && i > 10)
            return system;
    }
    error = "the selection screen did not fill";
    return nullptr;
}

int PicturesHeld(const ColoringLevelSelectSystem& system) {
    int n = 0;
    for (const auto* book : system.Books())
        for (const auto* thumb : book->GetThumbs()) n += thumb->IsLevelReady() ? 1 : 0;
    return n;
}

void BM_SelectionScrollFrame(benchmark::State& state) {
    BigPack pack;
    Platform::Application app;
    std::string error;
    ColoringLevelSelectSystem* system = OpenSelection(app, pack, error);
    if (!system) {
        state.SkipWithError(error.c_str());
        app.Shutdown();
        return;
    }
    Platform::SceneObject* content = Platform::SceneObject::Find("Content");
    if (!content) {
        state.SkipWithError("no list content");
        app.Shutdown();
        return;
    }
    const float top = content->Rect().AnchoredPosition().y;
    const float bottom = content->Rect().Size().y - 960.0f;
    float y = top;
    // Layout units per frame: 0 is the screen at rest, 40 about a brisk flick.
    float step = static_cast<float>(state.range(0));
    int most = 0;
    for (auto _ : state) {
        y += step;
        if (step != 0.0f && (y > bottom || y < top)) {
            step = -step;
            y = std::clamp(y, top, bottom);
        }
        content->Rect().SetAnchoredPosition({content->Rect().AnchoredPosition().x, y});
        if (step != 0.0f) system->ScrollingUpdate();
        app.RunFrame();
        most = std::max(most, PicturesHeld(*system));
    }
    state.counters["thumbs_total"] = kBooks * kPages;
    state.counters["thumbs_held_max"] = most;
    state.counters["thumbs_held_end"] = PicturesHeld(*system);
    app.Shutdown();
}
BENCHMARK(BM_SelectionScrollFrame)->ArgName("step")->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_TapCachedPageToGameFrame(benchmark::State& state) {
    BigPack pack;
    Platform::Application app;
    std::string error;
    ColoringLevelSelectSystem* system = OpenSelection(app, pack, error);
    if (!system) {
        state.SkipWithError(error.c_str());
        app.Shutdown();
        return;
    }
    if (Platform::SceneManager::Instance().BuildIndexOf("Game") < 0) {
        state.SkipWithError("this build has no colouring scene \"Game\"");
        app.Shutdown();
        return;
    }
    auto* thumb = system->Books().front()->GetThumbs().front();
    for (auto _ : state) {
        thumb->StartPress();
        thumb->EndPress(0.05f);
        while (Platform::SceneManager::Instance().ActiveScene().name != "Game") app.RunFrame();
        app.RunFrame();   // the colouring scene's first frame
        state.PauseTiming();
        Platform::SceneManager::Instance().LoadScene("LevelSelectCombo");
        for (int i = 0; i < 30; ++i) app.RunFrame();
        thumb = system->Books().front()->GetThumbs().front();
        state.ResumeTiming();
    }
    app.Shutdown();
}
BENCHMARK(BM_TapCachedPageToGameFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
