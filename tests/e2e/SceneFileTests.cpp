// Every scene file of the app loads headless as the first scene, runs a few frames and logs no
// error. One test case per file in assets/scenes.
#include "AppProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Fernlark::E2E {
namespace {

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(FERN_SOURCE_ASSET_DIR) + "/scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SceneFile : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneFile, LoadsAndRunsWithoutErrors) {
    TempFolder tmp;
    auto args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--scene", GetParam(), "--frames", "5", "--screenshot", tmp.File("shot.png")});
    const AppResult run = AppProcess::Run(args, tmp);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.Logged("error")) << run.err;
    ASSERT_TRUE(std::filesystem::exists(tmp.File("shot.png")));
    EXPECT_GT(std::filesystem::file_size(tmp.File("shot.png")), 0u);
}

INSTANTIATE_TEST_SUITE_P(Assets, SceneFile, ::testing::ValuesIn(SceneNames()),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return n;
                         });

}  // namespace
}  // namespace Fernlark::E2E
