// The gallery's costs in the real app, headless, on this machine:
//  - a capture of the menu at 1080 x 1920: the read-back on the main thread (what the frame
//    pays), and the whole capture (read-back, PNG, the gallery file written whole, Base64 and the
//    copy written into the pictures folder) as one worker runs it;
//  - opening the gallery on a page of six slots when 300 pictures are stored: the call itself
//    (what the frame pays) and until all six pictures are decoded and shown.
#include "ComponentLibraries.h"

#include "core/DesktopScreenshotPlugin.h"
#include "core/FrameCapture.h"
#include "core/TamselEngine.h"
#include "gallery/InGameGalleryManager.h"
#include "gallery/InGameGalleryView.h"
#include "platform/os/Base64.h"
#include "platform/os/Files.h"
#include "platform/sdl/Application.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Tamsel::InGameGallery::InGameGalleryManager;

// Holds a temporary folder that is deleted with all its contents when the object goes. The
// benchmarks declare it before their Application, and locals are destroyed in reverse order, so
// the app is gone before its data folder is removed.
class ScratchData {
public:
    ScratchData() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string, and it holds the real folder name afterwards. If the call fails, m_path stays
        // empty and the destructor removes nothing.
        std::string pattern = (fs::temp_directory_path() / "fernlark-gallery-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchData() {
        // The error_code overload is used so that a failed removal does not throw out of the
        // destructor.
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Starts the app on the built assets with the given data folder and size. On failure it marks the
// run as failed and returns false. SkipWithError does not leave the calling function, so callers
// must return by themselves before reaching their timing loop.
bool Start(Platform::Application& app, const std::string& dataDir, int w, int h, benchmark::State& state) {
    // The flag lives as long as the process, because apps are started several times in one run
    // while the component libraries are registered once. Being static, it can be used in the
    // lambda without a capture.
    static bool registered = false;
    Platform::AppConfig config;
    config.assetDir = FERN_BUILT_ASSET_DIR;
    config.dataDir = dataDir;
    config.headless = true;
    config.width = w;
    config.height = h;
    config.fixedDt = 1.0f / 60.0f;
    std::string error;
    const bool ok = app.Init(config,
                             [] {
                                 if (!registered) Fernlark::Runner::RegisterComponentLibraries();
                                 registered = true;
                             },
                             &error);
    if (!ok) state.SkipWithError(("cannot start: " + error).c_str());
    return ok;
}

// Returns null when there is no engine or when the engine has no gallery system, so callers check
// the result before using it.
InGameGalleryManager* Gallery() {
    auto* engine = Tamsel::Core::TamselEngine::Instance();
    return engine ? engine->GetSystem<InGameGalleryManager>() : nullptr;
}

void BM_CaptureReadBackOnTheMainThread(benchmark::State& state) {
    ScratchData data;
    Platform::Application app;
    if (!Start(app, data.Path(), 1080, 1920, state)) return;
    // These frames run before the loop, so the work of the first frames stays out of the measured
    // time.
    for (int i = 0; i < 5; ++i) app.RunFrame();
    // No frame is run between two reads, so the time is that of ReadFrame alone. DoNotOptimize
    // keeps the compiler from dropping the unused result.
    for (auto _ : state) benchmark::DoNotOptimize(Tamsel::Native::FrameCapture::ReadFrame());
    app.Shutdown();
}
BENCHMARK(BM_CaptureReadBackOnTheMainThread)->Unit(benchmark::kMillisecond);

void BM_CaptureEncodeAndBothWrites(benchmark::State& state) {
    ScratchData data;
    Platform::Application app;
    if (!Start(app, data.Path(), 1080, 1920, state)) return;
    for (int i = 0; i < 5; ++i) app.RunFrame();
    const std::string gallery = data.Path() + "/screenshot/";
    Tamsel::Native::DesktopScreenshotPlugin pictures(data.Path() + "/pictures/Fernlark Colouring");
    std::size_t bytes = 0;
    // Gives a new file name on each pass (bench_0.png, bench_1.png and so on), so a pass creates
    // its files instead of overwriting those of the pass before.
    int n = 0;
    for (auto _ : state) {
        auto frame = Tamsel::Native::FrameCapture::ReadFrame();
        const std::string name = "bench_" + std::to_string(n++) + ".png";
        // The callback receives the finished PNG and does both writes. It returns false at the
        // first one that fails, so the pictures copy is not tried when the gallery file could not
        // be written.
        const auto outcome = Tamsel::Native::FrameCapture::EncodeNow(*frame, [&](const std::vector<std::uint8_t>& png, std::string& error) {
            bytes = png.size();
            if (!Platform::Files::WriteAllBytes(gallery + name, png, &error)) return false;
            // The plugin takes the picture as Base64 text, which is a third larger than the PNG: 3
            // MB of file become 4 MB of text. Making that text is part of the measured cost.
            return pictures.SaveScreenshot(Platform::Base64::Encode(png), name, &error);
        });
        if (!outcome.ok) state.SkipWithError(outcome.error.c_str());
    }
    // The size of the last PNG written, not a sum over the passes.
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024.0;
    app.Shutdown();
}
// Real time is used because writing files can wait on the disk, and CPU time would leave that
// waiting out.
BENCHMARK(BM_CaptureEncodeAndBothWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

// 300 gallery pictures (real captures of the menu at 1080 x 1920, hard links of one file) and
// their list, then the gallery opened on its first and on its last page.
void BM_OpenGalleryPageOf300(benchmark::State& state) {
    ScratchData data;
    {
        // A first app, at capture size, exists just to produce the stored files. It is shut down
        // and destroyed at the end of this block, before the second app starts on the same data
        // folder.
        Platform::Application app;
        if (!Start(app, data.Path(), 1080, 1920, state)) return;
        for (int i = 0; i < 3; ++i) app.RunFrame();
        const auto frame = Tamsel::Native::FrameCapture::ReadFrame();
        const std::string folder = data.Path() + "/screenshot/";
        Tamsel::Native::FrameCapture::EncodeNow(*frame, [&](const std::vector<std::uint8_t>& png, std::string& error) {
            return Platform::Files::WriteAllBytes(folder + "p0.png", png, &error);
        });
        std::string list = R"({"m_galleryImageData":[)";
        for (int i = 0; i < 300; ++i) {
            const std::string name = "p" + std::to_string(i) + ".png";
            // p0.png is the real file, so linking starts at 1. The 300 names share the disk space
            // of one PNG, yet each list entry still has a file of its own name to open.
            if (i > 0) fs::create_hard_link(folder + "p0.png", folder + name);
            // The comma goes in front of all entries but the first, so the array has no trailing
            // comma. Entry 1 adds ,{"m_fileName":"p1.png", followed by its position.
            list += (i ? "," : "") + std::string(R"({"m_fileName":")") + name + R"(","m_thumbPos":{"x":0.0,"y":0.0}})";
        }
        list += R"(],"m_saveToPictures":false})";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the next app is started.
        std::ofstream(data.Path() + "/ingamegallery.txt") << list;
        app.Shutdown();
    }
    Platform::Application app;
    if (!Start(app, data.Path(), 540, 960, state)) return;
    app.RunFrame();
    InGameGalleryManager* gallery = Gallery();
    // Without this check, a list that was not read would give a fast but meaningless timing of an
    // emptier gallery.
    if (!gallery || gallery->PictureCount() != 300) {
        state.SkipWithError("the gallery did not load 300 pictures");
        app.Shutdown();
        return;
    }
    const bool lastPage = state.range(0) == 1;
    double callSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        gallery->Show(true);
        if (lastPage) {
            state.PauseTiming();
            // 300 pictures at six to a page make 50 pages, so 49 steps lead from the first page to
            // the last. Changing the picture count or the page size means changing this number
            // too.
            for (int i = 0; i < 49; ++i) gallery->View()->Next();
            state.ResumeTiming();
        }
        callSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Frames must keep running here for the page to finish loading, and the yield gives other
        // threads a chance to run between them.
        while (!gallery->View()->PageLoaded()) {
            app.RunFrame();
            std::this_thread::yield();
        }
        app.RunFrame();   // the page drawn with its pictures
        // Closing and clearing are kept out of the timing, and they come before the next pass so
        // that its Show starts from a closed gallery.
        state.PauseTiming();
        gallery->Show(false);
        gallery->Clear();
        app.RunFrame();
        state.ResumeTiming();
    }
    // The mean in milliseconds for one pass: 0.03 s summed over 10 passes gives 3 ms.
    state.counters["show_call_ms"] = 1000.0 * callSeconds / static_cast<double>(state.iterations());
    app.Shutdown();
}
// Argument 0 measures the first page and 1 the last. Real time includes the waiting for pictures,
// which the main thread's CPU time could miss.
BENCHMARK(BM_OpenGalleryPageOf300)->ArgName("lastPage")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the app with the gallery open on a full page of 1080 x 1920 captures, against the
// same frame with the gallery closed (the menu alone).
void BM_FrameWithGalleryOpen(benchmark::State& state) {
    ScratchData data;
    {
        Platform::Application app;
        if (!Start(app, data.Path(), 1080, 1920, state)) return;
        for (int i = 0; i < 3; ++i) app.RunFrame();
        const auto frame = Tamsel::Native::FrameCapture::ReadFrame();
        const std::string folder = data.Path() + "/screenshot/";
        std::string list = R"({"m_galleryImageData":[)";
        // Six separately written files fill exactly one gallery page, so no slot is empty while
        // the frames are timed.
        for (int i = 0; i < 6; ++i) {
            const std::string name = "p" + std::to_string(i) + ".png";
            Tamsel::Native::FrameCapture::EncodeNow(*frame, [&](const std::vector<std::uint8_t>& png, std::string& error) {
                return Platform::Files::WriteAllBytes(folder + name, png, &error);
            });
            list += (i ? "," : "") + std::string(R"({"m_fileName":")") + name + R"(","m_thumbPos":{"x":0.0,"y":0.0}})";
        }
        list += R"(],"m_saveToPictures":false})";
        std::ofstream(data.Path() + "/ingamegallery.txt") << list;
        app.Shutdown();
    }
    Platform::Application app;
    if (!Start(app, data.Path(), 540, 960, state)) return;
    app.RunFrame();
    InGameGalleryManager* gallery = Gallery();
    if (!gallery) {
        state.SkipWithError("no gallery");
        app.Shutdown();
        return;
    }
    // With argument 0 the gallery stays closed and the loop times the menu alone. The difference
    // between the two runs is what the open gallery adds to a frame.
    if (state.range(0) == 1) {
        gallery->Show(true);
        while (!gallery->View()->PageLoaded()) app.RunFrame();
    }
    // A few untimed frames after loading let one-off work finish, so the loop sees the steady
    // state.
    for (int i = 0; i < 5; ++i) app.RunFrame();
    for (auto _ : state) app.RunFrame();
    app.Shutdown();
}
BENCHMARK(BM_FrameWithGalleryOpen)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, which runs the benchmarks registered in the files linked into the program. A
// second BENCHMARK_MAIN in the same program would clash with this one.
BENCHMARK_MAIN();
