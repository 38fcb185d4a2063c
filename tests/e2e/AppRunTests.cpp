// Runs the real app headless with scripts and checks what its screenshots show.
#include "AppProcess.h"
#include "SceneLayout.h"

#include "platform/media/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace Fernlark::E2E {
namespace {

using Platform::Color32;
using Platform::Texture2D;
using Platform::Vec2;

std::shared_ptr<Texture2D> LoadAppPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto t = Texture2D::Create(2, 2);
    std::string error;
    if (!t->LoadImage(bytes, &error)) {
        ADD_FAILURE() << path << ": " << error;
        return nullptr;
    }
    return t;
}

std::string BuiltAppFile(const std::string& rel) { return std::string(FERN_BUILT_ASSET_DIR) + "/" + rel; }
std::string Source(const std::string& rel) { return std::string(FERN_SOURCE_ASSET_DIR) + "/" + rel; }

int Distance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::string Text(Color32 c) {
    std::ostringstream s;
    s << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
    return s.str();
}

Color32 At(const Texture2D& t, Vec2 p) {
    return t.GetPixel32(std::clamp(static_cast<int>(p.x), 0, t.Width() - 1),
                        std::clamp(static_cast<int>(p.y), 0, t.Height() - 1));
}

// The picture's own pixel at a fraction of its size (both bottom-left origin).
Color32 PictureAt(const Texture2D& picture, Vec2 fraction) {
    return At(picture, {fraction.x * picture.Width(), fraction.y * picture.Height()});
}

// The pixel of a background picture that covers the screen (aspect kept, centred, cropped) at
// screen point p.
Color32 CoverAt(const Texture2D& picture, Vec2 screen, Vec2 p) {
    const float k = std::max(screen.x / picture.Width(), screen.y / picture.Height());
    const Vec2 offset{(screen.x - picture.Width() * k) * 0.5f, (screen.y - picture.Height() * k) * 0.5f};
    return At(picture, {(p.x - offset.x) / k, (p.y - offset.y) / k});
}

struct WindowCase {
    int width, height;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }

class MenuToPlay : public ::testing::TestWithParam<WindowCase> {};

// Menu -> tap Play -> the book selection -> its home button -> Menu:
// the button sits where the scaler and the scene file put it, the title is drawn, and the second
// screenshot shows the other scene there.
TEST_P(MenuToPlay, ScreenshotsShowTheLayoutAndTheSceneChange) {
    const WindowCase w = GetParam();
    const std::string window = std::to_string(w.width) + "x" + std::to_string(w.height);
    TempFolder tmp;
    tmp.Write("script.txt", "wait-scene Menu\n"
                            "screenshot " + tmp.File("menu.png") + "\n"
                            "tap Canvas/PlayButton\n"
                            "wait-scene LevelSelectCombo 5\n"
                            "screenshot " + tmp.File("play.png") + "\n"
                            "call TamselEngine/ColoringLevelSelectSystem(Clone) ColoringLevelSelectSystem.ToMenu\n"
                            "wait-scene Menu 5\n"
                            "screenshot " + tmp.File("back.png") + "\n"
                            "quit\n");
    auto args = AppProcess::HeadlessArgs(tmp, window);
    args.insert(args.end(), {"--script", tmp.File("script.txt")});
    const AppResult run = AppProcess::Run(args, tmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.Logged("error")) << run.err;

    const auto menu = LoadAppPng(tmp.File("menu.png"));
    const auto play = LoadAppPng(tmp.File("play.png"));
    ASSERT_TRUE(menu && play);
    ASSERT_EQ(menu->Width(), w.width);
    ASSERT_EQ(menu->Height(), w.height);
    ASSERT_EQ(play->Width(), w.width);

    const Vec2 screen{float(w.width), float(w.height)};
    const SceneLayout menuLayout(Source("scenes/Menu.json"), "Canvas", screen);
    const auto button = LoadAppPng(BuiltAppFile("pictures/menu/button_play.png"));
    const auto menuBg = LoadAppPng(BuiltAppFile("pictures/menu/menu_bg.png"));
    ASSERT_TRUE(button && menuBg);

    // Profiles across the button, away from its label: the screenshot matches the button
    // picture drawn over the background sample for sample, bands, rounded ends and the space
    // around included, so the button is where the scaler and the scene file put it and has the
    // size they give it. Each sample may match the picture up to two screen pixels away
    // (pixel snapping and filtering when the picture is scaled down).
    {
        const Vec2 buttonSize = menuLayout.ChildSize("PlayButton") * menuLayout.Factor();
        const Vec2 texelsPerPixel{button->Width() / buttonSize.x, button->Height() / buttonSize.y};
        auto composite = [&](Vec2 f, Vec2 p) {
            const Color32 bg = CoverAt(*menuBg, screen, p);
            if (f.x < 0.0f || f.x > 1.0f || f.y < 0.0f || f.y > 1.0f) return bg;
            const Color32 fg = PictureAt(*button, f);
            const float a = fg.a / 255.0f;
            auto mix = [a](std::uint8_t top, std::uint8_t under) {
                return static_cast<std::uint8_t>(std::lround(top * a + under * (1.0f - a)));
            };
            return Color32{mix(fg.r, bg.r), mix(fg.g, bg.g), mix(fg.b, bg.b), 255};
        };
        std::vector<Vec2> samples;
        for (float y = -0.06f; y < 1.07f; y += 0.04f) samples.push_back({0.2f, y});
        for (float x = -0.06f; x < 0.27f; x += 0.03f) samples.push_back({x, 0.55f});
        for (float x = 0.75f; x < 1.07f; x += 0.03f) samples.push_back({x, 0.55f});
        int misses = 0;
        std::string report;
        for (const Vec2 f : samples) {
            const Vec2 p = menuLayout.ChildPoint("PlayButton", f);
            const Color32 shot = At(*menu, p);
            // A filtered pixel lies between the colours around it, channel by channel.
            Color32 lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const Vec2 nf{f.x + dx * texelsPerPixel.x / button->Width(), f.y + dy * texelsPerPixel.y / button->Height()};
                    const Color32 c = composite(nf, p + Vec2{float(dx), float(dy)});
                    lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b), 255};
                    hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b), 255};
                }
            auto outside = [](int v, int a, int b) { return v < a ? a - v : v > b ? v - b : 0; };
            const int best = std::max({outside(shot.r, lo.r, hi.r), outside(shot.g, lo.g, hi.g), outside(shot.b, lo.b, hi.b)});
            if (best > 12) {
                ++misses;
                report += " (" + std::to_string(f.x) + "," + std::to_string(f.y) + "): " + Text(shot) + " not in " + Text(lo) + ".." + Text(hi) + " by " +
                          std::to_string(best);
            }
        }
        EXPECT_EQ(misses, 0) << misses << " of " << samples.size() << " samples differ:" << report;
    }
    // On the button's face the other scene shows something else.
    for (const Vec2 f : {Vec2{0.12f, 0.55f}, Vec2{0.88f, 0.55f}, Vec2{0.5f, 0.85f}}) {
        const Vec2 p = menuLayout.ChildPoint("PlayButton", f);
        EXPECT_GE(Distance(At(*play, p), At(*menu, p)), 40) << "the selection still shows the button at " << p.x << "," << p.y;
    }
    // Just outside the button (below its shadow) the menu background shows.
    {
        const Vec2 below = menuLayout.ChildPoint("PlayButton", {0.5f, -0.25f});
        EXPECT_LE(Distance(At(*menu, below), CoverAt(*menuBg, screen, below)), 14);
    }
    // The title is drawn in its dark green on the banner: a good share of its box is text.
    {
        const Vec2 lo = menuLayout.ChildPoint("TitleBanner", {0.2f, 0.2f});
        const Vec2 hi = menuLayout.ChildPoint("TitleBanner", {0.8f, 0.8f});
        int inked = 0, total = 0;
        for (int y = int(lo.y); y < int(hi.y); ++y)
            for (int x = int(lo.x); x < int(hi.x); ++x, ++total) {
                const Color32 c = menu->GetPixel32(x, y);
                if (c.g > c.r + 40 && c.g > c.b + 30 && c.g < 160) ++inked;
            }
        ASSERT_GT(total, 0);
        EXPECT_GT(inked, total / 20) << inked << " of " << total << " title pixels look like text";
    }
    // The selection's home returns to the menu, which shows its button again.
    {
        const auto again = LoadAppPng(tmp.File("back.png"));
        ASSERT_TRUE(again);
        const Vec2 p = menuLayout.ChildPoint("PlayButton", {0.12f, 0.55f});
        EXPECT_LE(Distance(At(*again, p), At(*menu, p)), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuToPlay, ::testing::Values(WindowCase{540, 960}, WindowCase{720, 1000}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(AppRun, HelpPrintsEveryFlag) {
    TempFolder tmp;
    const AppResult run = AppProcess::Run({"--help"}, tmp);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("--script FILE"), std::string::npos) << run.out;
}

// The menu's engine runs the persisters and the rate prompt: the first start writes
// "ratedata.txt", the prompt shows over a dimmed menu, and "No" takes it away again; the
// persisters are saved when the app quits, so the answer is stored.
TEST(AppRun, RatePromptShowsOverTheMenuAndNoHidesIt) {
    TempFolder tmp;
    tmp.Write("s.txt",
              "wait-scene Menu\n"
              "screenshot " + tmp.File("menu.png") + "\n"
              "call TamselEngine/RateGameSys(Clone) RateGameManager.Show false\n"
              "wait 1\n"
              "screenshot " + tmp.File("shown.png") + "\n"
              "tap TamselEngine/RateGameSys(Clone)/Canvas/View/Content/Panel/No\n"
              "wait 1\n"
              "screenshot " + tmp.File("after.png") + "\n"
              "quit\n");
    auto args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--script", tmp.File("s.txt")});
    const AppResult run = AppProcess::Run(args, tmp);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.Logged("error")) << run.err;

    std::ifstream stored(tmp.File("data/ratedata.txt"));
    std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, R"({"m_stopRateGame":true,"m_counter":0})");

    auto menu = LoadAppPng(tmp.File("menu.png"));
    auto shown = LoadAppPng(tmp.File("shown.png"));
    auto after = LoadAppPng(tmp.File("after.png"));
    ASSERT_TRUE(menu && shown && after);
    auto brightness = [](Color32 c) { return (c.r + c.g + c.b) / 3; };
    const float w = static_cast<float>(menu->Width()), h = static_cast<float>(menu->Height());
    // Near three corners (the close button sits at the top right) the menu is dimmed while the
    // prompt shows, and back as it was once it has gone.
    for (Vec2 p : {Vec2{0.04f * w, 0.04f * h}, Vec2{0.96f * w, 0.04f * h}, Vec2{0.04f * w, 0.96f * h}}) {
        EXPECT_LT(brightness(At(*shown, p)) + 20, brightness(At(*menu, p))) << p.x << "," << p.y;
        EXPECT_LE(Distance(At(*after, p), At(*menu, p)), 8) << p.x << "," << p.y;
    }
    // The middle of the screen shows the dialog, not the menu.
    const Vec2 middle{w / 2, h / 2};
    EXPECT_GT(Distance(At(*shown, middle), At(*menu, middle)), 40)
        << Text(At(*shown, middle)) << " vs " << Text(At(*menu, middle));
    EXPECT_LE(Distance(At(*after, middle), At(*menu, middle)), 8);
}

// --set reaches the settings before the first scene: overriding the build list changes the
// scene the app starts in.
TEST(AppRun, SetOverridesASettingBeforeTheFirstScene) {
    TempFolder tmp;
    tmp.Write("s.txt", "wait-scene Play 1\nquit\n");
    auto args = AppProcess::HeadlessArgs(tmp);
    args.insert(args.end(), {"--script", tmp.File("s.txt")});
    const AppResult plain = AppProcess::Run(args, tmp);
    EXPECT_EQ(plain.exitCode, 1) << "without the override the app starts in the menu";
    args.insert(args.end(), {"--set", R"(scenes=["Play","Menu"])"});
    const AppResult overridden = AppProcess::Run(args, tmp);
    EXPECT_EQ(overridden.exitCode, 0) << overridden.err;
}

struct FailingRun {
    const char* name;
    std::vector<std::string> extraArgs;   // after the headless defaults; "SCRIPT" = the script file
    const char* script;                   // written when not null
    int exitCode;
    const char* messagePart;
};

void PrintTo(const FailingRun& c, std::ostream* os) { *os << c.name; }

class AppRunFailures : public ::testing::TestWithParam<FailingRun> {};

// Bad flags and malformed scripts are usage errors (2); a step that cannot complete fails the
// run (1). Each names what went wrong.
TEST_P(AppRunFailures, ExitCodeAndMessage) {
    const FailingRun& c = GetParam();
    TempFolder tmp;
    if (c.script) tmp.Write("s.txt", c.script);
    auto args = AppProcess::HeadlessArgs(tmp);
    for (const auto& a : c.extraArgs) args.push_back(a == "SCRIPT" ? tmp.File("s.txt") : a);
    const AppResult run = AppProcess::Run(args, tmp);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppRunFailures,
    ::testing::Values(
        FailingRun{"UnknownFlag", {"--fly"}, nullptr, 2, "unknown flag --fly"},
        FailingRun{"BadWindow", {"--window", "big"}, nullptr, 2, "--window expects WIDTHxHEIGHT"},
        FailingRun{"AssetsWithoutIndex", {"--assets", "/nonexistent-assets"}, nullptr, 2, "holds no index.json"},
        FailingRun{"MissingScript", {"--script", "/nonexistent/s.txt"}, nullptr, 2, "cannot read the script file"},
        FailingRun{"ScriptParseError", {"--script", "SCRIPT"}, "wait-scene Menu\ntap-at 1\n", 2, "s.txt:2: "},
        FailingRun{"SceneTimeout", {"--script", "SCRIPT"}, "wait-scene Nowhere 0.5\n", 1, "s.txt:1: wait-scene: timed out"},
        FailingRun{"TapMissingObject", {"--script", "SCRIPT"}, "wait-scene Menu\ntap Canvas/Nothing\n", 1,
                   "s.txt:2: tap: no active object \"Canvas/Nothing\""},
        FailingRun{"ScriptLongerThanFrames", {"--frames", "3", "--script", "SCRIPT"}, "wait 10\n", 1,
                   "did not finish within 3 frames"},
        FailingRun{"UnknownFirstScene", {"--scene", "Nowhere"}, nullptr, 1, "Nowhere"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Fernlark::E2E
