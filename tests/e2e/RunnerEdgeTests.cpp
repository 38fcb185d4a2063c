// The runner as a shell or a test harness sees it: an interrupted script run fails, unknown
// settings are named, and the data folder in use (or its fallback) is in the log.
#include "AppProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace Fernlark::E2E {
namespace {

// SIGINT or SIGTERM while a headless script waits: the run does not pass for a finished one.
TEST(RunnerEdges, AnInterruptedHeadlessScriptExitsNonZero) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        TempFolder tmp;
        tmp.Write("s.txt", "wait-scene Menu\nscreenshot " + tmp.File("reached.png") + "\nwait 600\nquit\n");
        auto args = AppProcess::HeadlessArgs(tmp);
        args.insert(args.end(), {"--script", tmp.File("s.txt")});
        RunControl control;
        control.signal = signal;
        control.signalWhenFileExists = tmp.File("reached.png");
        const AppResult run = AppProcess::Run(args, tmp, control);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("interrupted before the script finished"), std::string::npos) << run.err;
    }
}

TEST(RunnerEdges, SettingAnUnknownSettingWarnsWithItsName) {
    TempFolder tmp;
    auto args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--frames", "1", "--set", "dragTreshold=20", "--set", "dragThreshold=12"});
    const AppResult run = AppProcess::Run(args, tmp);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("--set dragTreshold: no such setting in settings.json"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("--set dragThreshold:"), std::string::npos) << run.err;
}

// settings.json is the list of settings that --set checks names against: every name the code
// reads with a default must be in it (with that default), or its --set would warn falsely. Names
// are found where they are read (Settings::Get...("name") or a constant kSomethingSetting).
TEST(RunnerEdges, SettingsJsonListsEverySettingTheCodeReads) {
    const std::filesystem::path root = std::filesystem::path(FERN_ASSET_DIR).parent_path();
    std::ifstream in(std::filesystem::path(FERN_ASSET_DIR) / "settings.json");
    const std::string listed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Read directly, or through a constant named after the setting (kFontFolderSetting = "...").
    const std::regex read(R"re((?:Settings::Get[A-Za-z]*\(|k[A-Za-z]*Setting = )"([A-Za-z0-9_.]+)")re");
    int names = 0;
    for (const char* folder : {"src", "app"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::ifstream file(entry.path());
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), read), end; it != end; ++it, ++names)
                EXPECT_NE(listed.find("\"" + (*it)[1].str() + "\":"), std::string::npos)
                    << (*it)[1].str() << " (read in " << entry.path().filename().string() << ") is not in settings.json";
        }
    EXPECT_GT(names, 3);
}

TEST(RunnerEdges, TheDataFolderInUseIsLoggedAndAFallbackWithoutHomeIsSaid) {
    TempFolder tmp;
    const std::vector<std::string> args{"--headless", "--frames", "1", "--assets", FERN_BUILT_ASSET_DIR};
    RunControl control;
    control.workingDir = tmp.Path();
    control.unsetEnv = {"HOME", "XDG_DATA_HOME"};
    const AppResult run = AppProcess::Run(args, tmp, control);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("neither XDG_DATA_HOME nor HOME"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("data folder: fernlark-coloring"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(tmp.Path() / "fernlark-coloring"));

    TempFolder other;
    const AppResult named = AppProcess::Run(AppProcess::HeadlessArgs(other), other);
    EXPECT_NE(named.err.find("data folder: " + other.File("data")), std::string::npos) << named.err;
    EXPECT_EQ(named.err.find("neither XDG_DATA_HOME nor HOME"), std::string::npos) << named.err;
}

}  // namespace
}  // namespace Fernlark::E2E
