// Tap to pixels on screen: the app runs headless on the colouring page (software renderer,
// 540 x 960 and 1080 x 1920); each iteration is the one frame in which the mouse is released on
// the page - the click, the fill of a large region (about 650,000 pixels) in a new colour, the
// upload of the changed rectangle and the drawing of the frame. The press frame before it is not
// timed. A 60 Hz frame is 16.7 ms.
#include "ComponentLibraries.h"
#include "coloring/ColoringLevel.h"
#include "coloring/ColoringObject.h"
#include "coloring/ColoringPickerController.h"
#include "coloring/TexturePickerController.h"
#include "content/ColoringLevelSelectSystem.h"
#include "core/TamselEngine.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/Settings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/Application.h"
#include "platform/ui/Input.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Fernlark::Coloring;

class ScratchData {
public:
    ScratchData() {
        std::string pattern = (fs::temp_directory_path() / "fernlark-play-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchData() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// White page, transparent below x or y = 64, one line at x = 740: the left region has
// 676 x 960 = 648,960 pixels.
void WriteBlankPage(const fs::path& file) {
    std::vector<Platform::Color32> px(1024 * 1024, Platform::Color32{255, 255, 255, 255});
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            auto& c = px[static_cast<std::size_t>(y * 1024 + x)];
            if (x < 64 || y < 64) c = {0, 0, 0, 0};
            else if (x >= 740 && x <= 743) c = {20, 20, 30, 255};
        }
    fs::create_directories(file.parent_path());
    const auto bytes = Platform::ImageCodec::EncodePng(1024, 1024, px);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ColoringLevel* FindLevel() {
    for (Platform::SceneObject* root : Platform::SceneManager::Instance().Roots())
        if (root->Name() == "Canvas")
            if (Platform::SceneObject* game = root->FindChild("Game")) return game->GetComponent<ColoringLevel>();
    return nullptr;
}

// Starts the app on the colouring page of a blank page of ours; null (and the benchmark
// skipped) when it does not open.
ColoringLevel* OpenPage(benchmark::State& state, Platform::Application& app, const ScratchData& data) {
    WriteBlankPage(fs::path(data.Path()) / "level" / "bench" / "page.png");
    Platform::AppConfig config;
    config.assetDir = FERN_BUILT_ASSET_DIR;
    config.dataDir = data.Path();
    config.headless = true;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    config.fixedDt = 1.0f / 60.0f;
    config.firstScene = "Menu";
    std::string error;
    const bool ok = app.Init(config, [] {
        Fernlark::Runner::RegisterComponentLibraries();
        Platform::Settings::Override("selection.book", "bench");
        Platform::Settings::Override("selection.page", "page.png");
    }, &error);
    if (!ok) {
        state.SkipWithError(("cannot start: " + error).c_str());
        return nullptr;
    }
    app.RunFrame();
    Platform::SceneManager::Instance().LoadScene("Game");
    for (int i = 0; i < 10; ++i) app.RunFrame();
    ColoringLevel* level = FindLevel();
    if (!level || !level->GetColorObject() || !level->ColorPicker() || !level->TexturePicker()) {
        state.SkipWithError("the colouring page did not open");
        return nullptr;
    }
    return level;
}

void TapToPixels(benchmark::State& state, TextureType style) {
    ScratchData data;
    Platform::Application app;
    ColoringLevel* level = OpenPage(state, app, data);
    if (!level) {
        app.Shutdown();
        return;
    }
    level->TexturePicker()->SelectTexture(style == TextureType::Solid ? 0 : style == TextureType::Glitter ? 1 : 2);
    const Platform::Vec2 at = level->GetColorObject()->ScreenPointOfPixel(300, 500);
    // Input goes in where the frame loop takes it: after its events, before dispatch.
    int press = 0;   // 1: press this frame, 2: release
    app.SetFrameHook([&] {
        if (press == 1) {
            Platform::Input::FeedMouseMotion(at);
            Platform::Input::FeedMouseButton(true, at);
        } else if (press == 2) {
            Platform::Input::FeedMouseButton(false, at);
        }
        press = 0;
    });
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level->ColorPicker()->CheckColor(std::to_string(1 + (n++ % 11)));   // a new colour every tap
        press = 1;
        app.RunFrame();
        press = 2;
        state.ResumeTiming();
        app.RunFrame();
    }
    app.SetFrameHook({});
    if (level->GetColorObject()->UndoController().Records().size() != static_cast<std::size_t>(n))
        state.SkipWithError("not every tap filled the page");
    app.Shutdown();
}

// The same page with nothing happening: what every frame costs anyway.
void BM_PageFrameAtRest(benchmark::State& state) {
    ScratchData data;
    Platform::Application app;
    if (OpenPage(state, app, data))
        for (auto _ : state) app.RunFrame();
    app.Shutdown();
}
BENCHMARK(BM_PageFrameAtRest)->ArgNames({"width", "height"})->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_TapToPixelsSolid(benchmark::State& state) { TapToPixels(state, TextureType::Solid); }
void BM_TapToPixelsPencil(benchmark::State& state) { TapToPixels(state, TextureType::Pencil); }
void BM_TapToPixelsGlitter(benchmark::State& state) { TapToPixels(state, TextureType::Glitter); }
BENCHMARK(BM_TapToPixelsSolid)->ArgNames({"width", "height"})->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapToPixelsPencil)->ArgNames({"width", "height"})->Args({540, 960})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapToPixelsGlitter)->ArgNames({"width", "height"})->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace
