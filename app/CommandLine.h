#pragma once
// The desktop runner's command line. Only the runner reads it: the app itself takes its
// configuration from scene files and settings.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fernlark::Runner {

struct RunnerOptions {
    std::string assetDir;                 // empty = find the installed or built assets
    std::string dataDir;                  // empty = the platform's default data folder
    bool headless = false;
    int width = 540;                      // window / frame size in pixels (portrait)
    int height = 960;
    std::optional<float> fixedDt;         // seconds per frame
    std::optional<int> frames;            // stop after this many frames
    std::string screenshot;               // PNG written after the last frame
    std::vector<std::pair<std::string, std::string>> settings;   // --set NAME=VALUE, in order
    std::string script;                   // automation script file
    std::string scene;                    // first scene instead of build index 0
    bool help = false;
};

struct CommandLineResult {
    bool ok = false;
    RunnerOptions options;
    std::string error;   // one line, names the flag
};

class CommandLine {
public:
    // `args` excludes the program name. Flags take their value as the next argument or
    // after '=' ("--frames 10", "--frames=10"). --help stops parsing and succeeds.
    static CommandLineResult Parse(const std::vector<std::string>& args);
    static std::string Usage(std::string_view program);

    // Largest accepted window side, in pixels.
    static constexpr int kMaxWindowSide = 16384;
};

}  // namespace Fernlark::Runner
