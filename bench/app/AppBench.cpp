// The whole app headless: the cost of one frame of the menu scene, and start-up to the first
// presented frame (in-process, and as a user sees it: a fresh process with --frames 1).
#include "ComponentLibraries.h"

#include "platform/sdl/Application.h"
#include "platform/sound/AudioDevice.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A data folder of its own for each benchmark, removed afterwards.
class ScratchData {
public:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fernlark-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchData() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

Platform::AppConfig HeadlessConfig(const std::string& dataDir) {
    Platform::AppConfig config;
    config.assetDir = FERN_BUILT_ASSET_DIR;
    config.dataDir = dataDir;
    config.headless = true;
    config.width = 540;
    config.height = 960;
    config.fixedDt = 1.0f / 60.0f;
    return config;
}

void BM_MenuFrameHeadless(benchmark::State& state) {
    ScratchData data;
    Platform::Application app;
    std::string error;
    Platform::AppConfig config = HeadlessConfig(data.Path());
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    if (!app.Init(config, Fernlark::Runner::RegisterComponentLibraries, &error)) {
        state.SkipWithError(("cannot start: " + error).c_str());
        app.Shutdown();
        return;
    }
    for (int i = 0; i < 5; ++i) app.RunFrame();   // labels rasterised, textures uploaded
    for (auto _ : state) app.RunFrame();
    app.Shutdown();
}
BENCHMARK(BM_MenuFrameHeadless)->ArgNames({"width", "height"})->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_StartupToFirstFrameInProcess(benchmark::State& state) {
    ScratchData data;
    bool registered = false;
    for (auto _ : state) {
        Platform::Application app;
        std::string error;
        const bool ok = app.Init(
            HeadlessConfig(data.Path()),
            [&] {
                if (!registered) Fernlark::Runner::RegisterComponentLibraries();
                registered = true;
            },
            &error);
        if (!ok) {
            state.SkipWithError(("cannot start: " + error).c_str());
            app.Shutdown();
            return;
        }
        app.RunFrame();
        app.Shutdown();
    }
}
BENCHMARK(BM_StartupToFirstFrameInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// Opening the audio output as the app's start does, with the driver SDL_AUDIODRIVER names (run
// with SDL_AUDIODRIVER=alsa on a machine without a sound card to see the no-device start).
// Only the start is timed; shutting SDL down again is not.
void BM_AudioStart(benchmark::State& state) {
    for (auto _ : state) {
        SDL_Init(SDL_INIT_EVENTS);
        benchmark::DoNotOptimize(Platform::AudioDevice::Init());
        state.PauseTiming();
        Platform::AudioDevice::Shutdown();
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AudioStart)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_StartupToFirstFrameProcess(benchmark::State& state) {
    ScratchData data;
    std::vector<std::string> args{FERN_APP_BINARY, "--headless", "--frames", "1", "--assets", FERN_BUILT_ASSET_DIR,
                                  "--data-dir", data.Path()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the app binary");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the app binary failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_StartupToFirstFrameProcess)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Benchmarks run without a display or a sound card unless told otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
