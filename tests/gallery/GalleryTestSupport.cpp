/*
 * Runs the gallery inside a small app made for each test, with its own temporary folders, assets
 * and boot scene. SetUp writes the files and starts video, Launch boots the engine and fills the
 * pointers to manager, persister and view, and the other helpers act through those pointers.
 * Pictures and lists meant to be found at start must be written before Launch. Time moves only
 * when a helper steps a frame, while image work on worker threads is waited for by RunUntil.
 * DrawFrame supplies the frame that CaptureNow then saves.
 */
#include "GalleryTestSupport.h"

#include "audio/AudioComponents.h"
#include "core/GamePersisters.h"
#include "core/INativeScreenshotPlugin.h"
#include "core/TamselEngine.h"
#include "gallery/GalleryComponents.h"
#include "gallery/InGameGalleryPic.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"
#include "support/EngineBoot.h"
#include "support/SceneFrame.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace GalleryTests {

using namespace Tamsel::InGameGallery;

void GalleryTest::SetUp() {
    // Tests provoke warnings on purpose; this keeps them off the console.
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    m_dir = FernTest::EngineBoot::UseTempFolders(m_temp, "fern_gallery");
    // Copies for the computer go to the test's own folder, never to the real home.
    Platform::Settings::Clear();
    // Must come after Clear, which would drop the override again.
    Platform::Settings::Override("pictures.folder", (m_dir / "pictures").string());
    Tamsel::Native::INativeScreenshotPlugin::SetCurrent(nullptr);

    const fs::path own = m_dir / "assets";
    ASSERT_TRUE(FernTest::EngineBoot::UseAssets(own, FernTest::EngineBoot::Audio::On));

    auto& registry = FernTest::EngineBoot::RegisterBaseLibraries();
    Platform::RegisterSoundComponents(registry);
    Tamsel::Audio::RegisterAudioComponents(registry);
    RegisterGalleryComponents(registry);
    // Fixes the layout size, so results do not depend on the machine's display.
    Platform::ElementRect::SetScreenSize({540, 960});
    FernTest::EngineBoot::ResetScenes();

    // Takes a resource name without its extension: "templates/AudioSys" becomes
    // assets/templates/AudioSys.json, with the folder made when needed.
    const auto write = [&](const std::string& resource, const std::string& text) {
        const fs::path file = own / (resource + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    };
    write("templates/Persisters", R"({"format": 1, "object": {"name": "Persisters",
        "components": [{"type": "GamePersisters"}],
        "children": [{"name": "Gallery", "components": [{"type": "InGameGalleryPersister"}]}]}})");
    write("templates/AudioSys", R"({"format": 1, "object": {"name": "AudioSys",
        "components": [{"type": "AudioSystem"}],
        "children": [{"name": "Sfx", "components": [{"type": "SfxManager", "m_path": "sounds",
                          "m_sources": ["./Sfx/P0", "./Sfx/P1"]}],
                      "children": [{"name": "P0", "components": [{"type": "AudioSource"}, {"type": "CSound"}]},
                                   {"name": "P1", "components": [{"type": "AudioSource"}, {"type": "CSound"}]}]}]}})");
    // The boot scene holds only the engine, which names the templates of its systems. Those names
    // must match the template files, so renaming one means changing both.
    write("scenes/Boot", R"({"format": 1, "objects": [{"name": "Engine", "components": [{"type": "TamselEngine",
        "m_systemTemplates": ["Persisters", "AudioSys", "InGameGallery"]}]}]})");

    // SDL counts these starts, so each needs the matching quit in TearDown.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
}

// The order matters: scene objects go first, while the services they use still exist. The capture
// hook is cleared before the renderer it points to, the renderer goes before its backend, and both
// go before SDL's video part is shut down. The temporary folder is let go last.
void GalleryTest::TearDown() {
    Platform::SceneManager::Instance().Reset();
    Platform::RoutineScheduler::Instance().StopEverything();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
    Tamsel::Native::INativeScreenshotPlugin::SetCurrent(nullptr);
    Platform::ScreenCapture::SetRenderer(nullptr);
    m_renderer.reset();
    m_backend.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    FernTest::EngineBoot::ForgetAssets();
    Platform::AudioClip::ClearCache();
    Platform::Settings::Clear();
    m_temp.reset();
}

// Also acts as a restart. Scenes, routines and the engine instance are thrown away while the files
// on disk stay, so a second call shows what was really saved. The member pointers are refreshed
// here; copies of them taken before the call are stale.
void GalleryTest::Launch() {
    Platform::SceneManager::Instance().Reset();
    Platform::RoutineScheduler::Instance().StopEverything();
    Tamsel::Core::TamselEngine::ResetInstanceForTest();
    ASSERT_TRUE(FernTest::EngineBoot::LoadBootScene({"Boot"}));
    auto* engine = Tamsel::Core::TamselEngine::Instance();
    ASSERT_NE(engine, nullptr);
    m_gallery = engine->GetSystem<InGameGalleryManager>();
    ASSERT_NE(m_gallery, nullptr);
    // The copy of the template node "InGameGallery".
    ASSERT_EQ(m_gallery->GetSceneObject().Name(), "InGameGallery(Clone)");
    m_persister = m_gallery->Persister();
    ASSERT_NE(m_persister, nullptr);
    m_view = m_gallery->View();
    ASSERT_NE(m_view, nullptr);
    Frame();
}

void GalleryTest::Frame(float dt) { FernTest::StepSceneFrame(dt); }

void GalleryTest::Run(float seconds) {
    // Stopping half a step early absorbs the rounding error that builds up in t, so a time of n
    // steps runs n frames and not sometimes n + 1.
    for (float t = 0; t < seconds - kDt / 2; t += kDt) Frame();
}

// The condition is tested before the first frame, so nothing is stepped when it already holds.
// Each of the 3000 rounds sleeps at least a millisecond, which gives the workers three seconds or
// more before the wait gives up.
bool GalleryTest::RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        // The app's clock stands still while a worker thread finishes: how long that takes on a
        // busy machine must not move timers (the capture cool-down) under the test.
        Frame(0.0f);
        Platform::RoutineScheduler::Instance().StepEndOfFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more look, since the last round may have met the condition.
    return done();
}

void GalleryTest::DrawFrame(int w, int h, Platform::Color32 marker) {
    // A backend of the right size is reused. Otherwise the capture hook is cleared before the old
    // renderer is freed, and that renderer goes before the backend it was built on is replaced.
    if (!m_backend || m_backend->Width() != w || m_backend->Height() != h) {
        Platform::ScreenCapture::SetRenderer(nullptr);
        m_renderer.reset();
        std::string error;
        m_backend = Platform::HeadlessBackend::Create(w, h, &error);
        ASSERT_NE(m_backend, nullptr) << error;
        m_renderer = std::make_unique<Platform::Renderer>(m_backend->Sdl());
    }
    auto gradient = Platform::Texture2D::Create(w, h);
    // Red grows to the right and green grows upwards, so a mirrored or flipped picture cannot
    // pass. With a height of 160, row 157 gets green 157 * 255 / 160 = 250 in whole numbers.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            gradient->SetPixel32(x, y, {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h), 120, 255});
    // Point filtering keeps neighbouring pixels from blending, so the frame shows the exact
    // gradient values.
    gradient->SetFilter(Platform::FilterMode::Point);
    gradient->Apply();
    Platform::DrawList list;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    list.AddQuad(gradient, {Platform::Vec2{0, 0}, {0, fh}, {fw, fh}, {fw, 0}}, {0, 0, 1, 1}, Platform::Color::White());
    // Added after the gradient so that it lies on top: a 6 by 6 block of plain colour in the
    // bottom-left corner.
    list.AddQuad(nullptr, {Platform::Vec2{0, 0}, {0, 6}, {6, 6}, {6, 0}}, {0, 0, 1, 1},
                 Platform::Color{marker.r / 255.0f, marker.g / 255.0f, marker.b / 255.0f, 1});
    ASSERT_TRUE(m_renderer->BeginFrame(w, h));
    m_renderer->Draw(list);
    // Read back before any capture, so tests have an independent copy to compare the saved picture
    // with.
    m_lastFrame = m_renderer->ReadFrame();
    Platform::ScreenCapture::SetRenderer(m_renderer.get());
}

// Fails at the first check when called inside the cool-down, as the request is then ignored. The
// end-of-frame step lets the waiting capture take the picture, and RunUntil then waits for the
// saving. A save that failed also ends the wait, so callers must check the result themselves.
void GalleryTest::CaptureNow(Platform::Vec2 pos) {
    const int before = m_gallery->CapturesWritten();
    m_gallery->TakeScreenShot(pos);
    ASSERT_TRUE(m_gallery->IsCapturing());
    Platform::RoutineScheduler::Instance().StepEndOfFrame();
    ASSERT_TRUE(RunUntil([&] { return !m_gallery->IsCapturing(); }));
    (void)before;
}

void GalleryTest::WritePicture(const std::string& name, int w, int h, Platform::Color32 c) {
    auto tex = Platform::Texture2D::Create(w, h);
    for (auto& p : tex->MutablePixels32()) p = c;
    // A real PNG, because the gallery decodes these files when it shows them.
    const auto png = tex->EncodeToPNG();
    fs::create_directories(GalleryFolder());
    std::ofstream(GalleryFolder() / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

// Names are not escaped, which lets a test write hostile entries, but a backslash or quote must
// arrive already escaped for JSON.
void GalleryTest::WriteList(const std::vector<std::string>& names) {
    std::string text = R"({"m_galleryImageData":[)";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? "," : "") + std::string(R"({"m_fileName":")") + names[i] + R"(","m_thumbPos":{"x":0.0,"y":0.0}})";
    text += R"(],"m_saveToPictures":true})";
    std::ofstream(m_dir / "data" / "ingamegallery.txt", std::ios::binary) << text;
}

// Each listed name has its picture, so loading drops none: a count of 2 gives p0.png and p1.png,
// in that order.
void GalleryTest::WriteGallery(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("p" + std::to_string(i) + ".png");
        WritePicture(names.back());
    }
    WriteList(names);
}

// Returns the exact bytes, so tests can compare whole lists; a file that cannot be opened gives an
// empty string.
std::string GalleryTest::ListFile() const {
    std::ifstream in(m_dir / "data" / "ingamegallery.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> GalleryTest::ListedNames() const {
    std::vector<std::string> out;
    for (const auto& d : m_persister->AllImages()) out.push_back(d.m_fileName);
    return out;
}

std::vector<std::string> GalleryTest::GalleryFiles() const {
    std::vector<std::string> out;
    if (!fs::exists(GalleryFolder())) return out;
    for (const auto& e : fs::directory_iterator(GalleryFolder())) out.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make comparisons repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void GalleryTest::OpenAndLoad() {
    m_gallery->Show(true);
    WaitForPage();
}

void GalleryTest::WaitForPage() {
    ASSERT_TRUE(RunUntil([&] { return m_view->PageLoaded(); }));
    // RunUntil steps with zero time, so one ordinary frame follows to let time pass once after
    // loading.
    Frame();
}

// Keeps the order of the view's slots and leaves out the inactive ones, so the result is what the
// current page shows.
std::vector<std::string> GalleryTest::ShownNames() const {
    std::vector<std::string> out;
    for (InGameGalleryPic* pic : m_view->Pics())
        if (pic->GetSceneObject().ActiveSelf()) out.push_back(pic->GetFileName());
    return out;
}

void GalleryTest::ClickButton(const std::string& pathBelowView) {
    Platform::SceneObject* o = m_view->GetSceneObject().FindByPath(pathBelowView);
    ASSERT_NE(o, nullptr) << pathBelowView;
    auto* button = o->GetComponent<Platform::Button>();
    ASSERT_NE(button, nullptr) << pathBelowView;
    // Calls the button directly, with no pointer event, so it does not show whether something
    // covers the button on screen.
    button->Click();
}

}  // namespace GalleryTests
