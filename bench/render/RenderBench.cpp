// The renderer alone, headless (SDL's software renderer into an offscreen surface):
//  - Stickers: 100 pictures with soft edges over a full-screen background, `rotated` of them
//    turned, at 540 x 960 and 1080 x 1920 (a sticker scene).
//  - PageUpload: a 1024 x 1024 page with a 128 x 128 fill drawn again, published whole (Apply())
//    or by the fill's rectangle (Apply(rect)).
#include "platform/os/Files.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/Renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;

std::shared_ptr<Texture2D> MakeSticker(int size, Color32 colour) {
    auto t = Texture2D::Create(size, size);
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy) / c;
            const float a = std::clamp((1.0f - r) * 8.0f, 0.0f, 1.0f);
            Color32 p = colour;
            if ((x / 16 + y / 16) % 2 == 0) p.r = static_cast<std::uint8_t>(p.r / 2);
            p.a = static_cast<std::uint8_t>(std::lround(a * 255.0f));
            t->SetPixel32(x, y, p);
        }
    }
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> MakeBackground(int w, int h) {
    auto t = Texture2D::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel32(x, y, Color32{static_cast<std::uint8_t>(120 + y * 100 / h), 200, 255, 255});
    t->Apply();
    return t;
}

// Corners of a w x h rectangle centred on `c`, turned by `degrees`: bottom-left, top-left,
// top-right, bottom-right.
std::array<Vec2, 4> Corners(Vec2 c, float w, float h, float degrees) {
    const float rad = degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 local[4] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}};
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = {c.x + local[i].x * cs - local[i].y * sn, c.y + local[i].x * sn + local[i].y * cs};
    return out;
}

struct Headless {
    explicit Headless(int w, int h) {
        SDL_Init(SDL_INIT_VIDEO);
        std::string error;
        backend = HeadlessBackend::Create(w, h, &error);
        if (backend) renderer = std::make_unique<Renderer>(backend->Sdl());
    }
    ~Headless() {
        renderer.reset();
        backend.reset();
        SDL_Quit();
    }
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Renderer> renderer;
};

void BM_Stickers(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = w * 16 / 9;
    const int rotated = static_cast<int>(state.range(1));
    Headless hl(w, h);
    if (!hl.renderer) {
        state.SkipWithError("no headless renderer");
        return;
    }
    const Color32 colours[] = {{255, 120, 80, 255}, {90, 200, 120, 255}, {80, 140, 255, 255}, {250, 210, 60, 255}};
    std::vector<std::shared_ptr<Texture2D>> stickers;
    for (const Color32 c : colours) stickers.push_back(MakeSticker(160, c));
    DrawList list;
    list.AddQuad(MakeBackground(w, h), Corners({w * 0.5f, h * 0.5f}, static_cast<float>(w), static_cast<float>(h), 0.0f),
                 RectF{0, 0, 1, 1}, Color::White());
    const float size = static_cast<float>(w) * 0.16f;
    for (int i = 0; i < 100; ++i) {
        const Vec2 c{(static_cast<float>(i % 10) + 0.5f) * static_cast<float>(w) / 10.0f,
                     (static_cast<float>(i / 10) + 0.5f) * static_cast<float>(h) / 10.0f};
        // Every other sticker is turned while `rotated` allows.
        const bool turn = (i % 2 == 1 && i / 2 < rotated) || (rotated > 50 && i % 2 == 0 && i / 2 < rotated - 50);
        const float angle = turn ? 12.0f + static_cast<float>(i * 37 % 300) : 0.0f;
        list.AddQuad(stickers[static_cast<std::size_t>(i) % stickers.size()], Corners(c, size, size, angle),
                     RectF{0, 0, 1, 1}, Color::White());
    }
    for (int i = 0; i < 3; ++i) {
        hl.renderer->BeginFrame(w, h);
        hl.renderer->Draw(list);
    }
    for (auto _ : state) {
        hl.renderer->BeginFrame(w, h);
        hl.renderer->Draw(list);
    }
    // FERN_BENCH_SHOT=folder keeps a picture of the frame to look at.
    if (const char* folder = std::getenv("FERN_BENCH_SHOT")) {
        if (auto frame = hl.renderer->ReadFrame()) {
            const std::string path = std::string(folder) + "/stickers-" + std::to_string(w) + "-" + std::to_string(rotated) + ".png";
            Files::WriteAllBytes(path, frame->EncodeToPNG());
        }
    }
}
BENCHMARK(BM_Stickers)
    ->ArgNames({"width", "rotated"})
    ->Args({540, 0})
    ->Args({540, 50})
    ->Args({1080, 0})
    ->Args({1080, 50})
    ->Args({1080, 100})
    ->Unit(benchmark::kMillisecond);

// A page drawn at the size it has on a phone after every change; the change is a 128 x 128 fill.
void PageUpload(benchmark::State& state, bool partial) {
    Headless hl(540, 960);
    if (!hl.renderer) {
        state.SkipWithError("no headless renderer");
        return;
    }
    auto page = MakeBackground(1024, 1024);
    DrawList list;
    list.AddQuad(page, Corners({270, 480}, 540, 540, 0.0f), RectF{0, 0, 1, 1}, Color::White());
    hl.renderer->BeginFrame(540, 960);
    hl.renderer->Draw(list);
    std::uint8_t shade = 0;
    for (auto _ : state) {
        ++shade;
        for (int y = 300; y < 428; ++y)
            for (int x = 400; x < 528; ++x) page->SetPixel32(x, y, Color32{shade, 80, 80, 255});
        if (partial)
            page->Apply(RectInt{400, 300, 128, 128});
        else
            page->Apply();
        hl.renderer->BeginFrame(540, 960);
        hl.renderer->Draw(list);
    }
}
void BM_PageUploadFull(benchmark::State& state) { PageUpload(state, false); }
void BM_PageUploadRect(benchmark::State& state) { PageUpload(state, true); }
BENCHMARK(BM_PageUploadFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageUploadRect)->Unit(benchmark::kMillisecond);

// Resident memory of the process in MiB ("VmRSS" or "VmHWM" of /proc/self/status).
double ResidentMiB(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, std::strlen(key)) == 0) kib = std::atof(line + std::strlen(key) + 1);
    std::fclose(f);
    return kib / 1024.0;
}

// A fling through a list of 400 thumbnails of 280 x 280 (125 MiB of pictures on the CPU side):
// each frame shows a 3 x 4 window of them, one row further on. "rss_growth_mib" is how much the
// process grew over the fling (the GPU copies; with the software renderer they are in memory).
void BM_ThumbnailFling(benchmark::State& state) {
    Headless hl(540, 960);
    if (!hl.renderer) {
        state.SkipWithError("no headless renderer");
        return;
    }
    std::vector<std::shared_ptr<Texture2D>> thumbs;
    for (int i = 0; i < 400; ++i) thumbs.push_back(MakeSticker(280, Color32{static_cast<std::uint8_t>(i), 120, 200, 255}));
    const double before = ResidentMiB("VmRSS:");
    int first = 0;
    for (auto _ : state) {
        DrawList list;
        for (int k = 0; k < 12; ++k) {
            const int i = (first + k) % 400;
            list.AddQuad(thumbs[static_cast<std::size_t>(i)], Corners({90.0f + 180.0f * static_cast<float>(k % 3), 120.0f + 240.0f * static_cast<float>(k / 3)}, 170, 170, 0),
                         RectF{0, 0, 1, 1}, Color::White());
        }
        hl.renderer->BeginFrame(540, 960);
        hl.renderer->Draw(list);
        first = (first + 3) % 400;
    }
    state.counters["rss_growth_mib"] = ResidentMiB("VmRSS:") - before;
}
BENCHMARK(BM_ThumbnailFling)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
