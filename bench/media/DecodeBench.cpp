// Texture requests for pictures in the data folder: how long the main thread's frame step is
// held up while a picture is read and decoded. "max_step_ms" is the longest single
// WebRequests::Step of the request (a frame drops when it passes a few milliseconds); the time
// column is the whole request from sending to done.
#include "BenchPictures.h"

#include "platform/media/ImageCodec.h"
#include "platform/net/FileUri.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebRequests.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fernlark-decode-bench-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    return folder;
}

void TextureRequest(benchmark::State& state, const std::string& name, const Platform::Texture2D& picture) {
    Platform::DataFolder::SetPath(Folder());
    const std::string path = Folder() + "/" + name + ".png";
    Platform::Files::WriteAllBytes(path, picture.EncodeToPNG());
    const std::string uri = Platform::FileUri::FromPath(path);
    double maxStep = 0;
    for (auto _ : state) {
        Platform::WebRequest request = Platform::WebRequest::GetTexture(uri);
        request.Send();
        while (!request.IsDone()) {
            const auto start = Clock::now();
            Platform::WebRequests::Step();
            maxStep = std::max(maxStep, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!request.Texture()) state.SkipWithError("no texture");
    }
    state.counters["max_step_ms"] = maxStep;
}

void BM_TextureRequest_Page(benchmark::State& s) { TextureRequest(s, "page", Bench::MakeColouredPage()); }
void BM_TextureRequest_BigPicture(benchmark::State& s) { TextureRequest(s, "big", Bench::MakeColouredPage(2048)); }
BENCHMARK(BM_TextureRequest_Page)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextureRequest_BigPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
