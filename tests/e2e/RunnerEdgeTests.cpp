// The runner as a shell or a test harness sees it: an interrupted script run fails, unknown
// settings are named, and the data folder in use (or its fallback) is in the log.
#include "AppProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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
