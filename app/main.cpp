// The desktop runner: reads the command line (the only place that does), starts the platform's
// frame loop with the app's component libraries, and plays an automation script if given.
#include "CommandLine.h"
#include "ComponentLibraries.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "TextEscape.h"

#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/sdl/Application.h"
#include "pretend/ExitConfirmation.h"

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fernlark::Runner::CommandLine;
using Fernlark::Runner::RunnerOptions;
using Fernlark::Runner::Script;
using Fernlark::Runner::ScriptRunner;
using Fernlark::Runner::ScriptState;

constexpr const char* kProgram = "fernlark-coloring";
constexpr int kExitOk = 0;
constexpr int kExitRunFailed = 1;
constexpr int kExitUsage = 2;

bool HasIndex(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "index.json", ec);
}

// The installed assets next to the executable (<prefix>/bin -> <prefix>/share/...), then the
// asset root of the build tree this program was built in.
std::optional<std::string> FindAssets() {
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path installed = std::filesystem::path(base) / FERN_INSTALLED_ASSETS_FROM_BIN;
        SDL_free(base);
        if (HasIndex(installed)) return installed.lexically_normal().string();
    }
    if (HasIndex(FERN_BUILD_TREE_ASSETS)) return std::string(FERN_BUILD_TREE_ASSETS);
    return std::nullopt;
}

class ApplicationHost final : public Fernlark::Runner::ScriptHost {
public:
    explicit ApplicationHost(Platform::Application& app) : m_app(app) {}
    float FrameDt() const override { return m_app.LastDt(); }
    bool SaveScreenshot(const std::string& path) override { return m_app.SaveScreenshot(path); }
    void Quit() override { m_app.Quit(); }

private:
    Platform::Application& m_app;
};

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return code;
}

int Run(const RunnerOptions& options) {
    std::optional<Script> script;
    if (!options.script.empty()) {
        std::string error;
        script = Script::LoadFile(options.script, &error);
        if (!script) return Fail(kExitUsage, error);
    }

    Platform::AppConfig config;
    if (!options.assetDir.empty()) {
        if (!HasIndex(options.assetDir))
            return Fail(kExitUsage, "--assets \"" + options.assetDir + "\" holds no index.json (a built asset folder)");
        config.assetDir = options.assetDir;
    } else if (auto found = FindAssets()) {
        config.assetDir = *found;
    } else {
        return Fail(kExitRunFailed, "no assets found next to the program or in its build tree; pass --assets DIR");
    }
    config.dataDir = options.dataDir;
    config.headless = options.headless;
    config.width = options.width;
    config.height = options.height;
    config.fixedDt = options.fixedDt;
    config.firstScene = options.scene;

    Platform::Application app;
    std::string error;
    // The settings file is read during Init; the overrides go on top of it before the first
    // scene is created, which happens once the component types are registered.
    const bool started = app.Init(
        config,
        [&options] {
            Fernlark::Runner::RegisterComponentLibraries();
            for (const auto& [name, value] : options.settings) {
                // settings.json lists every setting with its default: another name is a typo or
                // an old flag, applied all the same (a test may read a setting of its own).
                if (!Platform::Settings::Has(name))
                    Platform::Log::Warning("--set " + Fernlark::Runner::EscapeText(name) +
                                           ": no such setting in settings.json; set anyway");
                Platform::Settings::Override(name, value);
            }
        },
        &error);
    if (!started) {
        app.Shutdown();
        return Fail(kExitRunFailed, "cannot start: " + error);
    }

    // The pretend-play exit dialog's "yes" ends the app like a closed window (the scene saves first).
    Tamsel::Pretend::ExitConfirmation::SetQuitHandler([&app] { app.Quit(); });
    ApplicationHost host(app);
    std::optional<ScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), host);
    if (runner) {
        app.SetFrameHook([&] {
            try {
                const ScriptState state = runner->Tick();
                // A failed script stops the run; a finished one stops a headless run (a window
                // stays open for the person watching).
                if (state == ScriptState::Failed || (state == ScriptState::Finished && options.headless)) app.Quit();
            } catch (const std::exception& e) {
                Platform::Log::Exception("automation script", e.what());
                app.Quit();
            }
        });
    }

    // Headless with neither a frame count nor a script renders one frame (enough for --screenshot).
    // 0 = no limit.
    const int frameLimit = options.frames.value_or(options.headless && !runner ? 1 : 0);
    int frames = 0;
    if (frameLimit == 0) {
        app.Run();   // paced to the display (vsync, else 60 Hz) until quit
        frames = static_cast<int>(app.FrameCount());
    } else {
        while (!app.QuitRequested() && frames < frameLimit) {
            app.RunFrame();
            ++frames;
        }
    }

    int code = kExitOk;
    if (runner && runner->State() == ScriptState::Failed) {
        code = Fail(kExitRunFailed, runner->Error());
    } else if (runner && runner->State() == ScriptState::Running && !app.QuitRequested()) {
        code = Fail(kExitRunFailed, Fernlark::Runner::EscapeText(options.script) + ": the script did not finish within " +
                                        std::to_string(frames) + " frames");
    } else if (runner && runner->State() == ScriptState::Running) {
        // Quit without the script's own quit step: a signal (SIGINT, SIGTERM) or a closed window.
        code = Fail(kExitRunFailed, Fernlark::Runner::EscapeText(options.script) + ": interrupted before the script finished");
    }
    if (!options.screenshot.empty() && !app.SaveScreenshot(options.screenshot)) {
        code = Fail(kExitRunFailed, "could not save the screenshot \"" + options.screenshot + "\"");
    }
    app.Shutdown();
    Tamsel::Pretend::ExitConfirmation::SetQuitHandler({});
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = CommandLine::Parse(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, parsed.error.c_str(), kProgram);
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::Usage(kProgram).c_str(), stdout);
        return kExitOk;
    }
    return Run(parsed.options);
}
