// The colouring page's hot paths on the bundled line-art page "page_house": the fill of its sky
// (the largest region) and of a window pane, each beside the plain breadth-first fill that works
// through the texture's float pixels (the baseline); pencil and glitter; a fill published and
// uploaded to a renderer texture; saving the page and its thumbnail; opening a saved page.
#include "coloring/ReferenceFill.h"
#include "coloring/ColoringFill.h"
#include "coloring/ColoringSaveTexture.h"
#include "coloring/ColoringUndoController.h"
#include "coloring/Constants.h"
#include "platform/media/ImageCodec.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>

namespace {

using Fernlark::Coloring::ColoringFill;
using Fernlark::Coloring::ColoringSaveTexture;
using Fernlark::Coloring::ColoringUndoController;
using Fernlark::Coloring::TextureType;
using Platform::Color;
using Platform::Texture2D;

// The colour laid down by the timed fills and by the pixel count, so both describe the same
// operation.
const Color kColour{0.9f, 0.5f, 0.2f, 1.0f};

// A fill's starting pixel in page coordinates; the fill spreads from here to the lines around it.
struct Start {
    int x, y;
};
constexpr Start kSky{512, 980};     // the sky: the largest region of the page
constexpr Start kPane{400, 325};    // one pane of the left window

// Loaded on the first call and then shared by the benchmarks, so it must stay unpainted: code that
// fills takes a copy. If the file cannot be read the page stays 0 by 0, which the width checks
// below catch.
const Texture2D& Blank() {
    static const Texture2D page = [] {
        Texture2D t(0, 0);
        const auto bytes = Platform::Files::ReadAllBytes(std::string(FERN_BUILT_ASSET_DIR) + "/pictures/pages/page_house.png");
        if (bytes) t.LoadImage(*bytes);
        return t;
    }();
    return page;
}

// Finds a region's size by filling a fresh copy once and counting the pixels that differ from the
// blank page. A pixel that already had the resulting colour would not be counted.
std::size_t RegionSize(Start s) {
    ColoringFill fill(Blank());
    Texture2D page = Blank();
    fill.Fill(page, s.x, s.y, kColour, TextureType::Solid);
    std::size_t n = 0;
    for (std::size_t i = 0; i < page.Pixels32().size(); ++i) n += page.Pixels32()[i] != Blank().Pixels32()[i];
    return n;
}

// Times the app's own fill. The page is not reset between iterations, so from the second one on
// the fill goes over its own result; copying a clean page each time would add the copy to the
// measurement.
void Fast(benchmark::State& state, Start s, TextureType style) {
    // Without the built page there is no region to fill, so the benchmark reports an error instead
    // of a meaninglessly short time.
    if (Blank().Width() != 1024) return state.SkipWithError("page_house.png not built");
    // Built before the loop so that preparing the line art is not timed; BM_SetLineArt measures
    // that separately.
    ColoringFill fill(Blank());
    Texture2D page = Blank();
    for (auto _ : state) {
        auto changed = fill.Fill(page, s.x, s.y, kColour, style);
        // Together with the clobber below, this makes the compiler treat the result and the
        // written pixels as used, so the fill cannot be optimised away.
        benchmark::DoNotOptimize(changed);
        benchmark::ClobberMemory();
    }
    // Worked out after the loop, so the extra fill inside RegionSize is not timed. It is counted
    // with a solid fill whatever the style.
    state.counters["pixels"] = static_cast<double>(RegionSize(s));
}

// The counterpart of Fast, with the same page, start, colour and style, so that a difference in
// time comes from the fill itself.
void Reference(benchmark::State& state, Start s, TextureType style) {
    if (Blank().Width() != 1024) return state.SkipWithError("page_house.png not built");
    Texture2D page = Blank();
    // A constant seed starts the random sequence at the same point on each run; the sequence then
    // carries on through the iterations.
    Platform::Random random(7u);
    for (auto _ : state) {
        FernTest::ReferenceFill::Fill(page, Blank(), s.x, s.y, kColour, style, random);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(RegionSize(s));
}

// Each baseline is paired with a fast version on the same region and style, and both report in the
// same unit so the two lines can be compared directly.
void BM_BigRegion_Solid_Baseline(benchmark::State& s) { Reference(s, kSky, TextureType::Solid); }
void BM_BigRegion_Solid(benchmark::State& s) { Fast(s, kSky, TextureType::Solid); }
void BM_SmallRegion_Solid_Baseline(benchmark::State& s) { Reference(s, kPane, TextureType::Solid); }
void BM_SmallRegion_Solid(benchmark::State& s) { Fast(s, kPane, TextureType::Solid); }
void BM_BigRegion_Pencil_Baseline(benchmark::State& s) { Reference(s, kSky, TextureType::Pencil); }
void BM_BigRegion_Pencil(benchmark::State& s) { Fast(s, kSky, TextureType::Pencil); }
void BM_BigRegion_Glitter_Baseline(benchmark::State& s) { Reference(s, kSky, TextureType::Glitter); }
void BM_BigRegion_Glitter(benchmark::State& s) { Fast(s, kSky, TextureType::Glitter); }
BENCHMARK(BM_BigRegion_Solid_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigRegion_Solid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallRegion_Solid_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallRegion_Solid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BigRegion_Pencil_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigRegion_Pencil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigRegion_Glitter_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigRegion_Glitter)->Unit(benchmark::kMillisecond);

// Setting the line art (once per page visit): the border grid of the whole page.
void BM_SetLineArt(benchmark::State& state) {
    // One object takes the line art again and again, so its construction stays out of the timing.
    ColoringFill fill;
    for (auto _ : state) {
        fill.SetLineArt(Blank());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetLineArt)->Unit(benchmark::kMillisecond);

// A tap as the page handles it: fill, publish the changed rectangle, upload it to the renderer's
// texture (software renderer, as headless runs use). The baseline publishes the whole page.
void FillAndUpload(benchmark::State& state, Start s, bool wholePage) {
    if (Blank().Width() != 1024) return state.SkipWithError("page_house.png not built");
    // The surface is there because a software renderer needs a target; nothing is drawn to it
    // here, so its size need not match the page.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return state.SkipWithError("no software renderer");
    {
        // The inner block makes the cache go away before the renderer is destroyed. SDL frees a
        // renderer's textures along with it, so a cache outliving it would hold dead handles.
        Platform::TextureCache cache(renderer);
        auto page = std::make_shared<Texture2D>(Blank());
        ColoringFill fill(Blank());
        // Asks for the texture once before timing, so that its first creation is not part of the
        // measured tap.
        cache.Get(page);
        for (auto _ : state) {
            // The fill returns the rectangle it changed, and passing that to Apply is what limits
            // the publish to the touched area.
            const auto changed = fill.Fill(*page, s.x, s.y, kColour, TextureType::Solid);
            if (wholePage)
                page->Apply();
            else
                page->Apply(changed);
            // Must follow Apply, since the published change is what this request is meant to bring
            // to the renderer.
            benchmark::DoNotOptimize(cache.Get(page));
        }
        // A plain counter, not divided by the number of iterations, so weigh it against the
        // iteration count in the report.
        state.counters["uploads"] = static_cast<double>(cache.Uploads());
    }
    // Destroyed before the surface, which is the renderer's drawing target.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
void BM_BigRegion_FillAndUpload(benchmark::State& s) { FillAndUpload(s, kSky, false); }
void BM_SmallRegion_FillAndUpload(benchmark::State& s) { FillAndUpload(s, kPane, false); }
// Differs from the benchmark above in the publish alone, so the gap between the two is what
// publishing a single pane's rectangle saves.
void BM_SmallRegion_FillAndUpload_WholePage(benchmark::State& s) { FillAndUpload(s, kPane, true); }
BENCHMARK(BM_BigRegion_FillAndUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallRegion_FillAndUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallRegion_FillAndUpload_WholePage)->Unit(benchmark::kMillisecond);

// A page coloured in a few regions, as it is when the child leaves it.
const Texture2D& ColouredPage() {
    // Built once from a copy of the blank page and then shared read-only, so the saving and
    // opening benchmarks work on identical pixels.
    static const Texture2D page = [] {
        Texture2D t = Blank();
        ColoringFill fill(Blank());
        fill.Fill(t, kSky.x, kSky.y, {0.55f, 0.8f, 1.0f, 1.0f}, TextureType::Solid);
        fill.Fill(t, 100, 60, {0.3f, 0.8f, 0.3f, 1.0f}, TextureType::Pencil);
        fill.Fill(t, 500, 300, {0.95f, 0.4f, 0.3f, 1.0f}, TextureType::Glitter);
        fill.Fill(t, 500, 620, {1.0f, 0.85f, 0.3f, 1.0f}, TextureType::Solid);
        return t;
    }();
    return page;
}

// Points the app's data folder at a new temporary directory and deletes it at the end. The path is
// set through a static call, so create this before anything is saved and keep one alive at a time.
class DataDir {
public:
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fernlark-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, which is why it is given the
        // string's own buffer.
        if (::mkdtemp(pattern.data())) m_path = pattern;
        Platform::DataFolder::SetPath(m_path);
    }
    ~DataDir() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(m_path, ec);
    }

private:
    std::string m_path;
};

void BM_SavePageAndThumbnail(benchmark::State& state) {
    DataDir dir;
    ColoringSaveTexture saver;
    for (auto _ : state)
        if (!saver.SavePageAndThumbnail(ColouredPage(), "book", "page.png", "page_thumb.png"))
            state.SkipWithError("save failed");
}
// Measured in wall time, because time spent waiting for the disk does not show up as CPU time.
BENCHMARK(BM_SavePageAndThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same two files one after the other, the thumbnail sampled through the texture's
// float bilinear interface.
void BM_SavePageThenThumbnail_Baseline(benchmark::State& state) {
    DataDir dir;
    ColoringSaveTexture saver;
    for (auto _ : state) {
        const Texture2D& page = ColouredPage();
        Texture2D thumb(280, 280);
        // One index walks the thumbnail row by row: i = 283 is x = 3, y = 1, sampled at 3/280
        // across and 1/280 along the other axis of the page.
        for (int i = 0; i < 280 * 280; ++i)
            thumb.SetPixel(i % 280, i / 280,
                           page.GetPixelBilinear(static_cast<float>(i % 280) / 280.0f, static_cast<float>(i / 280) / 280.0f));
        if (!saver.SaveTextureToFile(page, "progress/book/", "page.png") ||
            !saver.SaveTextureToFile(thumb, "progress/book/", "page_thumb.png"))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePageThenThumbnail_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenSavedPage(benchmark::State& state) {
    DataDir dir;
    ColoringSaveTexture saver;
    // Saved once before the loop, so that the loop times loading alone. The save takes the book's
    // name and the load a folder path; both must lead to the same place.
    if (!saver.SavePageAndThumbnail(ColouredPage(), "book", "page.png", "page_thumb.png"))
        return state.SkipWithError("save failed");
    for (auto _ : state) {
        // The page is released at the end of each pass, so freeing it is part of the measured
        // time.
        auto page = saver.LoadPage("progress/book/", "page.png");
        if (!page) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(page.get());
    }
}
BENCHMARK(BM_OpenSavedPage)->Unit(benchmark::kMillisecond);

// Heap growth of a thousand taps with their undo records (the fill's buffers are made before).
void BM_UndoMemoryOf1000Taps(benchmark::State& state) {
    ColoringFill fill(Blank());
    Texture2D page = Blank();
    fill.Fill(page, kPane.x, kPane.y, kColour, TextureType::Pencil);
    long long grown = 0;
    for (auto _ : state) {
        // A new controller for each pass, so the growth is that of a thousand records starting
        // from none.
        ColoringUndoController undo;
        // Bytes in use according to the allocator, made signed so that the later subtraction can
        // also come out negative.
        const long long before = static_cast<long long>(mallinfo2().uordblks);
        for (int i = 0; i < 1000; ++i) {
            // Read before the fill; afterwards this pixel would give the new colour, and the
            // record would have nothing to go back to.
            const Color prev = page.GetPixel(kPane.x, kPane.y);
            // Cycles through the style values 0, 1 and 2, so i = 3 is back at 0; the record below
            // gets the same value.
            fill.Fill(page, kPane.x, kPane.y, kColour, static_cast<TextureType>(i % 3));
            undo.AddStep(kPane.x, kPane.y, prev, kColour, static_cast<TextureType>(i % 3));
        }
        // Taken while the controller is still alive, so its records are included. Each pass
        // overwrites the value, and the last one is reported.
        grown = static_cast<long long>(mallinfo2().uordblks) - before;
        benchmark::DoNotOptimize(undo.Records().data());
    }
    state.counters["heap_bytes"] = static_cast<double>(grown);
    // The size of one record by itself, without any heap memory it may own; a thousand times this
    // is the figure to hold heap_bytes against.
    state.counters["record_bytes"] = static_cast<double>(sizeof(ColoringUndoController::ColoringRecord));
}
BENCHMARK(BM_UndoMemoryOf1000Taps)->Unit(benchmark::kMillisecond);

}  // namespace
