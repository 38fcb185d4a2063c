// The privacy notice in the real app: it covers the menu at the first start, is accepted with
// its button, and is gone at the next start - at a phone shape and a landscape one.
#include "AppProcess.h"

#include "platform/media/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace Fernlark::E2E {
namespace {

using Platform::Color32;
using Platform::Texture2D;

std::shared_ptr<Texture2D> LoadScreenshotPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Texture2D::Create(2, 2);
    std::string error;
    if (bytes.empty() || !t->LoadImage(bytes, &error)) {
        ADD_FAILURE() << path << ": " << error;
        return nullptr;
    }
    return t;
}

int Brightness(const Texture2D& t, float fx, float fy) {
    const Color32 c = t.GetPixel32(std::clamp(static_cast<int>(fx * t.Width()), 0, t.Width() - 1),
                                   std::clamp(static_cast<int>(fy * t.Height()), 0, t.Height() - 1));
    return (c.r + c.g + c.b) / 3;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PrivacyPromptRun : public ::testing::TestWithParam<const char*> {};

TEST_P(PrivacyPromptRun, ShowsOverTheMenuAtFirstStartIsAcceptedAndIsGoneAfterARestart) {
    TempFolder tmp;
    auto args = AppProcess::HeadlessArgs(tmp, GetParam());
    std::filesystem::remove(tmp.File("data/privacypolicy.txt"));   // a first start
    tmp.Write("first.txt",
              "wait-scene Menu\n"
              "wait 1.5\n"
              "screenshot " + tmp.File("shown.png") + "\n"
              "tap TamselEngine/PrivacyPolicyManager(Clone)/Canvas/View/Content/Panel/Accept\n"
              "wait 1\n"
              "screenshot " + tmp.File("after.png") + "\n"
              "quit\n");
    tmp.Write("second.txt",
              "wait-scene Menu\n"
              "wait 1.5\n"
              "screenshot " + tmp.File("again.png") + "\n"
              "quit\n");
    auto first = args;
    first.insert(first.end(), {"--script", tmp.File("first.txt")});
    const AppResult run1 = AppProcess::Run(first, tmp);
    ASSERT_EQ(run1.exitCode, 0) << run1.err;
    EXPECT_FALSE(run1.Logged("error")) << run1.err;
    EXPECT_EQ(ReadText(tmp.File("data/privacypolicy.txt")), R"({"m_firstStart":false})");

    auto second = args;
    second.insert(second.end(), {"--script", tmp.File("second.txt")});
    const AppResult run2 = AppProcess::Run(second, tmp);
    ASSERT_EQ(run2.exitCode, 0) << run2.err;

    const auto shown = LoadScreenshotPng(tmp.File("shown.png"));
    const auto after = LoadScreenshotPng(tmp.File("after.png"));
    const auto again = LoadScreenshotPng(tmp.File("again.png"));
    ASSERT_TRUE(shown && after && again);
    // Near the corners the menu is dimmed while the notice shows; after accepting, and at the
    // next start, it is the plain menu.
    for (const auto& [fx, fy] : {std::pair{0.04f, 0.04f}, std::pair{0.96f, 0.04f}, std::pair{0.04f, 0.96f}}) {
        EXPECT_LT(Brightness(*shown, fx, fy) + 20, Brightness(*after, fx, fy)) << fx << "," << fy;
        EXPECT_LE(std::abs(Brightness(*again, fx, fy) - Brightness(*after, fx, fy)), 8) << fx << "," << fy;
    }
}

// The grown-ups' corner and the more-games button open the parental gate, not the corner or a
// browser: the gate's hold button shows; closed, the menu is back.
TEST(ParentalGateRun, TheCornerAndMoreGamesWaitForTheGate) {
    TempFolder tmp;
    tmp.Write("s.txt",
              "wait-scene Menu\n"
              "wait 0.5\n"
              "screenshot " + tmp.File("menu.png") + "\n"
              "tap GrownUps/Canvas/Home/Open\n"
              "wait 0.5\n"
              "screenshot " + tmp.File("corner.png") + "\n"
              "tap TamselEngine/ParentalGate(Clone)/Canvas/View/Panel/Close\n"
              "wait 0.5\n"
              "tap Canvas/BottomRow/MoreGames\n"
              "wait 0.5\n"
              "screenshot " + tmp.File("more.png") + "\n"
              "tap TamselEngine/ParentalGate(Clone)/Canvas/View/Panel/Close\n"
              "wait 0.5\n"
              "screenshot " + tmp.File("closed.png") + "\n"
              "quit\n");
    auto args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--script", tmp.File("s.txt")});
    const AppResult run = AppProcess::Run(args, tmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.Logged("error")) << run.err;
    EXPECT_EQ(run.err.find("open url: "), std::string::npos) << "nothing was opened";
    const auto menu = LoadScreenshotPng(tmp.File("menu.png"));
    const auto closed = LoadScreenshotPng(tmp.File("closed.png"));
    ASSERT_TRUE(menu && closed);
    for (const char* shot : {"corner.png", "more.png"}) {
        const auto gate = LoadScreenshotPng(tmp.File(shot));
        ASSERT_TRUE(gate);
        // The gate's green hold button, left of its label (rows count from the bottom); the
        // corner has white there.
        const Color32 c = gate->GetPixel32(gate->Width() / 4, gate->Height() * 46 / 100);
        EXPECT_GT(c.g - c.r, 50) << shot << ": the gate's hold button";
        EXPECT_GT(c.g - c.b, 30) << shot << ": the gate's hold button";
        EXPECT_LT(Brightness(*gate, 0.04f, 0.04f) + 20, Brightness(*menu, 0.04f, 0.04f)) << shot << ": dimmed";
    }
    EXPECT_LE(std::abs(Brightness(*closed, 0.04f, 0.04f) - Brightness(*menu, 0.04f, 0.04f)), 8);
}

INSTANTIATE_TEST_SUITE_P(Windows, PrivacyPromptRun, ::testing::Values("540x960", "1280x720"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Fernlark::E2E
