// Device services: free file names, the desktop picture store behind the screenshot plug-in, the
// camera's capture of a real headless frame, and the permission controller.
#include "support/LogCapture.h"
#include "core/TamselEngine.h"
#include "core/AppPermissionController.h"
#include "core/CAndroidCamera.h"
#include "core/DesktopScreenshotPlugin.h"
#include "core/UniqueFileName.h"
#include "platform/media/Texture2D.h"
#include "platform/os/Base64.h"
#include "platform/os/Guid.h"
#include "platform/os/Settings.h"
#include "support/TempDir.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/routine/RoutineScheduler.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using FernTest::TempDir;
using Tamsel::AppPermission::AppPermissionController;
using Tamsel::Native::CAndroidCamera;
using Tamsel::Native::DesktopScreenshotPlugin;
using Tamsel::Native::INativeScreenshotPlugin;

// A file that can't be opened gives an empty vector, so a comparison with real picture bytes fails
// instead of throwing.
std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Makes the parent folders first and replaces an existing file, which lets a loop rewrite the same
// config file for each case.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}
// A tiny valid PNG, for tests that need real picture bytes but do not care what they show.
std::vector<std::uint8_t> SmallPng() {
    auto tex = Platform::Texture2D::Create(3, 2);
    tex->SetPixel32(0, 0, {255, 0, 0, 255});
    return tex->EncodeToPNG();
}

TEST(UniqueFileNameTest, AddsTheFirstFreeSuffixBeforeTheExtension) {
    const std::set<std::string> taken{"a.png", "a_1.png", "b", "c.d.png"};
    const auto free = [&](const std::string& n) {
        // The set plays the part of the folder: the callback answers whether a candidate name is
        // in use.
        return Tamsel::Core::UniqueFileName::Free(n, [&](const std::string& c) { return taken.count(c) > 0; });
    };
    EXPECT_EQ(free("new.png"), "new.png");
    // Both a.png and a_1.png are taken, so 2 is the first free number.
    EXPECT_EQ(free("a.png"), "a_2.png");
    EXPECT_EQ(free("b"), "b_1");
    // Just the part after the last dot counts as the extension, so the suffix goes behind "c.d".
    EXPECT_EQ(free("c.d.png"), "c.d_1.png");
}

TEST(DesktopScreenshotPluginTest, PicturesFolderFollowsTheXdgUserDirsFile) {
    TempDir tmp;
    const std::string home = tmp / "home";
    const std::string config = tmp / "config";
    // No user-dirs file: ~/Pictures.
    EXPECT_EQ(DesktopScreenshotPlugin::PicturesFolder(home, config), home + "/Pictures");
    // With neither a home nor a config folder there is nothing to build a path from, and the
    // result is empty.
    EXPECT_EQ(DesktopScreenshotPlugin::PicturesFolder("", ""), "");
    struct Case {
        std::string line;
        std::string expected;
    };
    // A usable value may have blanks before the key, $HOME in the path or a slash at the end,
    // which is dropped. A value that is the home folder itself, a relative path or a commented
    // line all lead to the default folder.
    const std::vector<Case> cases{
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home + "/Bilder"},
        {"  XDG_PICTURES_DIR=\"/srv/pics/\"", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", home + "/Pictures"},   // "no folder" falls back
        {"XDG_PICTURES_DIR=relative", home + "/Pictures"},
        {"# XDG_PICTURES_DIR=\"/commented\"", home + "/Pictures"},
    };
    for (const Case& c : cases) {
        // The music line comes first, so the search has to pass over an entry that is not the one
        // wanted.
        WriteText(config + "/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n" + c.line + "\n");
        EXPECT_EQ(DesktopScreenshotPlugin::PicturesFolder(home, config), c.expected) << c.line;
    }
    // Without XDG_CONFIG_HOME the file is ~/.config/user-dirs.dirs.
    WriteText(home + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(DesktopScreenshotPlugin::PicturesFolder(home, ""), home + "/Fotos");
}

TEST(DesktopScreenshotPluginTest, SettingsChooseTheFolderAndTheAppSubfolder) {
    TempDir tmp;
    // Settings are shared by the whole process: cleared here so nothing left over counts, and
    // again at the end for the tests that follow.
    Platform::Settings::Clear();
    Platform::Settings::Override("pictures.folder", tmp / "pics");
    EXPECT_EQ(DesktopScreenshotPlugin().Folder(), tmp / "pics/Fernlark Colouring");
    Platform::Settings::Override("pictures.appFolder", "Kids");
    // A new plug-in is made after each override, so the check does not depend on when a plug-in
    // reads its settings.
    EXPECT_EQ(DesktopScreenshotPlugin().Folder(), tmp / "pics/Kids");
    FernTest::LogCapture log;
    Platform::Settings::Override("pictures.appFolder", "../escape");
    // A subfolder name that would climb out of the pictures folder is refused with one warning,
    // and the default name is used instead.
    EXPECT_EQ(DesktopScreenshotPlugin().Folder(), tmp / "pics/Fernlark Colouring");
    EXPECT_EQ(log.CountContaining("pictures.appFolder", Platform::LogLevel::Warning), 1);
    Platform::Settings::Clear();
}

TEST(DesktopScreenshotPluginTest, WritesTheDecodedPictureAndNeverReplacesAnother) {
    TempDir tmp;
    // Nothing has made this folder yet; the first save has to create it.
    DesktopScreenshotPlugin plugin(tmp / "pics/App");
    const std::vector<std::uint8_t> png = SmallPng();
    const std::string text = Platform::Base64::Encode(png);
    std::string error;
    ASSERT_TRUE(plugin.SaveScreenshot(text, "shot.png", &error)) << error;
    EXPECT_EQ(ReadBytes(tmp / "pics/App/shot.png"), png);
    // Same name again: a second file, the first untouched.
    const std::vector<std::uint8_t> other = Platform::Texture2D::Create(5, 5)->EncodeToPNG();
    ASSERT_TRUE(plugin.SaveScreenshot(Platform::Base64::Encode(other), "shot.png", &error)) << error;
    EXPECT_EQ(plugin.LastWritten(), tmp / "pics/App/shot_1.png");
    EXPECT_EQ(ReadBytes(tmp / "pics/App/shot.png"), png);
    EXPECT_EQ(ReadBytes(tmp / "pics/App/shot_1.png"), other);
    // Nothing else in the folder (no temporary files left).
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "pics/App"), fs::directory_iterator()), 2);
}

TEST(DesktopScreenshotPluginTest, RefusesBadNamesBadBytesAndAnUnwritableFolder) {
    TempDir tmp;
    DesktopScreenshotPlugin plugin(tmp / "pics");
    const std::string good = Platform::Base64::Encode(SmallPng());
    struct Case {
        std::string base64, name;
    };
    // The names fail for a path separator of either kind, a wrong extension, nothing before the
    // extension, or a line break. The last two pairs have good names but bad content: text that is
    // not base64, and base64 that decodes to something other than a PNG.
    const std::vector<Case> cases{
        {good, "../outside.png"}, {good, "/abs.png"}, {good, "sub/dir.png"}, {good, "back\\slash.png"},
        {good, "picture.jpg"},    {good, ".png"},     {good, "line\nbreak.png"},
        {"not base64!", "a.png"}, {Platform::Base64::Encode(std::vector<std::uint8_t>{'G', 'I', 'F', '8'}), "b.png"},
    };
    FernTest::LogCapture log;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(plugin.SaveScreenshot(c.base64, c.name, &error)) << c.name;
        EXPECT_THAT(error, ::testing::HasSubstr("not saved")) << c.name;
    }
    EXPECT_FALSE(fs::exists(tmp / "outside.png"));
    // Either outcome is fine: the folder was not made at all, or it was made and holds nothing.
    EXPECT_TRUE(!fs::exists(tmp / "pics") || fs::is_empty(tmp / "pics"));
    EXPECT_EQ(log.CountContaining("not saved", Platform::LogLevel::Warning), static_cast<int>(cases.size()));

    // A folder that cannot be made (a file is in the way), like a full or read-only disk.
    WriteText(tmp / "blocked", "a file");
    DesktopScreenshotPlugin blocked(tmp / "blocked/App");
    // The error pointer may be null when the caller has no use for the message.
    EXPECT_FALSE(blocked.SaveScreenshot(good, "a.png", nullptr));
}

// A plug-in that records what it was given.
class RecordingPlugin : public INativeScreenshotPlugin {
public:
    bool SaveScreenshot(std::string_view base64Png, std::string_view fileName, std::string*) override {
        // The lock allows the save to arrive from another thread than the test's.
        std::lock_guard lock(m_mutex);
        m_names.emplace_back(fileName);
        // Text that does not decode is kept as an empty picture, so each call adds one entry to
        // both lists.
        m_pngs.push_back(Platform::Base64::Decode(base64Png).value_or(std::vector<std::uint8_t>{}));
        return true;
    }
    std::mutex m_mutex;
    std::vector<std::string> m_names;
    std::vector<std::vector<std::uint8_t>> m_pngs;
};

TEST(CAndroidCameraTest, NamesArePrefixGuidPngAndNeverRepeat) {
    CAndroidCamera camera("sticker_");
    const std::string a = camera.NewFileName();
    const std::string b = camera.NewFileName();
    EXPECT_NE(a, b);
    for (const std::string& n : {a, b}) {
        // Prefix, GUID text and ".png" make 8 + 36 + 4 = 48 characters. This is an ASSERT because
        // substr below throws when its start lies beyond the end of a shorter name.
        ASSERT_EQ(n.size(), 8u + 36u + 4u) << n;
        EXPECT_EQ(n.substr(0, 8), "sticker_");
        EXPECT_TRUE(Platform::Guid::IsValidText(n.substr(8, 36))) << n;
        EXPECT_EQ(n.substr(44), ".png");
    }
}

// The platform's answer is the test's.
class TestPermissionController : public AppPermissionController {
public:
    bool held = false;
    std::vector<std::string> asked;

protected:
    // The permission name is ignored: one flag answers for all of them, and a test flips it to
    // play the user's decision.
    bool PlatformHasPermission(const char*) const override { return held; }
    // Notes the request but leaves held alone, so being asked and being granted stay separate
    // steps.
    void PlatformRequestPermission(const char* name) override { asked.emplace_back(name); }
};

// Runs the camera against a real renderer without a window, with the recording plug-in in place of
// the picture store. A test starts the capture routine, draws a frame and then steps the scheduler
// by hand, since no frame loop runs here.
class HeadlessCaptureTest : public ::testing::Test {
protected:
    static constexpr int kW = 64;
    static constexpr int kH = 48;
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        m_backend = Platform::HeadlessBackend::Create(kW, kH, &error);
        ASSERT_NE(m_backend, nullptr) << error;
        m_renderer = std::make_unique<Platform::Renderer>(m_backend->Sdl());
        m_plugin = std::make_shared<RecordingPlugin>();
        INativeScreenshotPlugin::SetCurrent(m_plugin);
    }
    // The order matters. Routines stop first, as a running capture may still use the plug-in and
    // the renderer. The capture's raw renderer pointer is cleared before the renderer is freed,
    // the renderer goes before the backend it was built on, and SDL closes last.
    void TearDown() override {
        Platform::RoutineScheduler::Instance().StopEverything();
        INativeScreenshotPlugin::SetCurrent(nullptr);
        Platform::ScreenCapture::SetRenderer(nullptr);
        m_renderer.reset();
        m_backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A frame that is different in every corner: a gradient with a red block at the bottom left.
    void DrawFrame() {
        auto gradient = Platform::Texture2D::Create(kW, kH);
        // The factors keep the colours within a byte: 63 * 4 = 252 and 47 * 5 = 235.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                gradient->SetPixel32(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5), 90, 255});
        // Point filtering keeps neighbouring pixels from blending, so the test can expect exact
        // colour values.
        gradient->SetFilter(Platform::FilterMode::Point);
        gradient->Apply();
        Platform::DrawList list;
        // The quad covers the whole frame, one texture pixel to one frame pixel, with y growing
        // upwards.
        list.AddQuad(gradient, {Platform::Vec2{0, 0}, {0, kH}, {kW, kH}, {kW, 0}}, {0, 0, 1, 1}, Platform::Color::White());
        // Drawn second, so the plain red block lies over the gradient in the 8 by 8 corner.
        list.AddQuad(nullptr, {Platform::Vec2{0, 0}, {0, 8}, {8, 8}, {8, 0}}, {0, 0, 1, 1}, Platform::Color{1, 0, 0, 1});
        ASSERT_TRUE(m_renderer->BeginFrame(kW, kH));
        m_renderer->Draw(list);
        Platform::ScreenCapture::SetRenderer(m_renderer.get());
    }
    // Steps the scheduler by hand, with a short real sleep so work on other threads can progress.
    // It gives up after 2000 rounds without reporting that, so the caller must check the condition
    // itself.
    void RunUntil(const std::function<bool()>& done) {
        auto& routines = Platform::RoutineScheduler::Instance();
        for (int i = 0; i < 2000 && !done(); ++i) {
            routines.Step(0.016f);
            routines.StepEndOfFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::unique_ptr<Platform::HeadlessBackend> m_backend;
    std::unique_ptr<Platform::Renderer> m_renderer;
    std::shared_ptr<RecordingPlugin> m_plugin;
};

TEST_F(HeadlessCaptureTest, ThePngHandedOnIsTheFinishedFrameWithItsBottomLeftOrigin) {
    CAndroidCamera camera("shot_");
    auto& routines = Platform::RoutineScheduler::Instance();
    // Start already runs the routine up to its first wait, which is why the camera counts as
    // capturing on the next line.
    routines.Start(camera.CaptureScreen(), nullptr);
    EXPECT_TRUE(camera.IsCapturing());
    // Asked again while the first runs: ignored, not doubled.
    FernTest::LogCapture log;
    routines.Start(camera.CaptureScreen(), nullptr);
    EXPECT_EQ(log.CountContaining("ignored", Platform::LogLevel::Info), 1);

    DrawFrame();
    // Read before the end-of-frame step, as the reference the handed-on picture is compared with.
    const auto frame = m_renderer->ReadFrame();
    routines.StepEndOfFrame();   // the frame is finished: the capture reads it
    RunUntil([&] { return !camera.IsCapturing(); });
    // Must hold before going on: the lines below read the first recorded picture.
    ASSERT_FALSE(camera.IsCapturing());
    EXPECT_TRUE(camera.LastSucceeded());
    ASSERT_EQ(m_plugin->m_names.size(), 1u);
    EXPECT_EQ(m_plugin->m_names[0], camera.LastFileName());

    // The 1 by 1 size is a placeholder; loading the PNG gives the texture the picture's own size.
    Platform::Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(m_plugin->m_pngs[0]));
    ASSERT_EQ(decoded.Width(), kW);
    ASSERT_EQ(decoded.Height(), kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const auto got = decoded.GetPixel32(x, y);
            const auto want = frame->GetPixel32(x, y);
            ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255) << x << "," << y;
        }
    EXPECT_EQ(decoded.GetPixel32(2, 2).r, 255);            // the red block is at the bottom left
    EXPECT_EQ(decoded.GetPixel32(2, 2).g, 0);
    // Row 45 has green 45 * 5 = 225. In a picture turned upside down the red block would be here,
    // with green 0.
    EXPECT_EQ(decoded.GetPixel32(2, kH - 3).g, (kH - 3) * 5);   // the gradient grows upwards

    // Once finished, a new capture is taken.
    routines.Start(camera.CaptureScreen(), nullptr);
    DrawFrame();
    routines.StepEndOfFrame();
    RunUntil([&] { return !camera.IsCapturing(); });
    // Two pictures from three requests: the ignored one was dropped, not queued for later.
    EXPECT_EQ(m_plugin->m_names.size(), 2u);
}

TEST_F(HeadlessCaptureTest, ACaptureWaitsForTheStoragePermissionAndSkipsWithoutIt) {
    struct Case {
        bool granted;   // the user says yes a moment after being asked
        std::size_t saved;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        // The plug-in is shared by both rounds, so names saved in the first must not count in the
        // second.
        m_plugin->m_names.clear();
        TestPermissionController permissions;
        CAndroidCamera camera("shot_");
        camera.SetPermissionController(&permissions);
        FernTest::LogCapture log;
        auto& routines = Platform::RoutineScheduler::Instance();
        routines.Start(camera.CaptureScreen(), nullptr);
        EXPECT_EQ(permissions.asked.size(), 1u);
        // One second of scheduler time passes without an answer; the capture has to keep waiting
        // and save nothing.
        for (int i = 0; i < 10; ++i) {
            routines.Step(0.1f);
            routines.StepEndOfFrame();
        }
        EXPECT_TRUE(m_plugin->m_names.empty()) << "nothing before the answer";
        // Just the flag changes and nobody notifies the camera, so the waiting capture has to find
        // the answer by looking again.
        if (c.granted) permissions.held = true;
        DrawFrame();
        // Allows up to 40 seconds of scheduler time, 400 steps of 0.1 s, while sleeping about a
        // millisecond per step. In the refused round that is long enough for the capture to give
        // up.
        for (int i = 0; i < 400 && camera.IsCapturing(); ++i) {
            routines.Step(0.1f);
            routines.StepEndOfFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(camera.IsCapturing());
        EXPECT_EQ(m_plugin->m_names.size(), c.saved);
        EXPECT_EQ(log.CountContaining("storage permission was not given", Platform::LogLevel::Warning), c.granted ? 0 : 1);
    }
}

TEST_F(HeadlessCaptureTest, WithoutAFrameTheCaptureEndsAndTheNextOneRuns) {
    Platform::ScreenCapture::SetRenderer(nullptr);
    CAndroidCamera camera("shot_");
    FernTest::LogCapture log;
    Platform::RoutineScheduler::Instance().Start(camera.CaptureScreen(), nullptr);
    Platform::RoutineScheduler::Instance().StepEndOfFrame();
    // The capture must clear its running state even when it fails, since a request made while one
    // is running is ignored.
    EXPECT_FALSE(camera.IsCapturing());
    EXPECT_TRUE(m_plugin->m_names.empty());
    EXPECT_EQ(log.CountContaining("no frame to capture", Platform::LogLevel::Warning), 1);
}

// Builds one permission entry. With init set it is asked for at start; target is the number of
// scene changes to count up to before asking, and -1 leaves counting out.
AppPermissionController::PermissionData Entry(bool active, std::string name, bool init, int target) {
    AppPermissionController::PermissionData p;
    p.m_active = active;
    p.m_permissionName = std::move(name);
    p.m_showInInit = init;
    p.m_changeSceneTarget = target;
    return p;
}

TEST(AppPermissionControllerTest, AsksAtStartOnlyForActiveStorageEntriesNotYetHeld) {
    struct Case {
        bool active, held;
        std::string name;
        std::size_t expectedAsks;
    };
    // One row that asks, then three that each change one thing: already held, not active, or a
    // name that leads to no request.
    const std::vector<Case> cases{
        {true, false, "Storage", 1}, {true, true, "Storage", 0}, {false, false, "Storage", 0}, {true, false, "Camera", 0}};
    for (const Case& c : cases) {
        TestPermissionController ctl;
        Tamsel::Core::TamselEngine engine;
        ctl.held = c.held;
        ctl.SetAndroidPermissions({Entry(c.active, c.name, true, -1)});
        ctl.InitSystem();
        // The active list is filtered by the active flag alone; a permission already held stays in
        // it.
        EXPECT_EQ(ctl.ActivePermissions().size(), c.active ? 1u : 0u);
        ctl.StartSystem(engine);
        // An ASSERT, so the first request is not read from an empty list when none was made.
        ASSERT_EQ(ctl.asked.size(), c.expectedAsks) << c.name << c.active << c.held;
        if (c.expectedAsks) {
            EXPECT_EQ(ctl.asked[0], "android.permission.WRITE_EXTERNAL_STORAGE");
        }
        EXPECT_EQ(ctl.HasPermission(c.name), c.held && c.name == "Storage");
    }
}

TEST(AppPermissionControllerTest, AsksOnceWhenTheSceneChangeCounterWasFull) {
    TestPermissionController ctl;
    Tamsel::Core::TamselEngine engine;
    // The second entry asks neither at start nor by counting, so the single request expected below
    // comes from the first.
    ctl.SetAndroidPermissions({Entry(true, "Storage", false, 2), Entry(true, "Storage", false, -1)});
    ctl.InitSystem();
    ctl.StartSystem(engine);
    EXPECT_TRUE(ctl.asked.empty());
    ctl.AddChangeSceneCount();   // 1
    ctl.AddChangeSceneCount();   // 2: full now
    EXPECT_TRUE(ctl.asked.empty());
    // The counter is compared before it is raised: with target 2, the first two changes fill it
    // and the third one asks.
    ctl.AddChangeSceneCount();   // already full: ask
    EXPECT_EQ(ctl.asked.size(), 1u);
    // The permission is still not held, yet five more scene changes bring no second request.
    for (int i = 0; i < 5; ++i) ctl.AddChangeSceneCount();
    EXPECT_EQ(ctl.asked.size(), 1u);
}

}  // namespace
