/*
 * Runs the application from start to exit on top of SDL. Init brings up SDL, sound, data folder,
 * resources, settings, components, the render backend and the first scene, in an order where later
 * steps use earlier ones. Run then repeats RunFrame, which drains events, measures the frame time
 * and steps layout, scene, routines, web requests and drawing in a fixed sequence. Shutdown takes
 * everything down again and also cleans up after an Init that stopped half way. The state shared
 * by these steps lives in Impl.
 */
#include "platform/sdl/Application.h"

#include "platform/media/ImageDecodeQueue.h"
#include "platform/media/Resources.h"
#include "platform/net/WebRequests.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/sdl/RenderBackend.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/routine/Routine.h"
#include "platform/scene/ElementRect.h"
#include "platform/scene/ExceptionBoundary.h"
#include "platform/scene/SceneManager.h"
#include "platform/sound/AudioDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawListBuilder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/TextRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace Platform {
namespace {

Application* g_current = nullptr;

// Frame time after a stall (loading, a debugger, a slow disk) is capped so that animations jump
// at most this far in one frame.
constexpr float kMaxDt = 1.0f / 3.0f;
constexpr float kTargetFrameSeconds = 1.0f / 60.0f;

}  // namespace

struct Application::Impl {
    AppConfig config;
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<Renderer> renderer;
    SdlEventTranslator events;
    DrawList drawList;
    // Kept apart from initialised: SDL may be running although a later step of Init failed, and
    // Shutdown must then still clean up.
    bool sdlStarted = false;
    bool initialised = false;
    Uint64 lastCounter = 0;
    bool firstFrame = true;

    // Before the backend exists, the configured size stands in for the real one.
    Vec2 ScreenSize() const {
        return backend ? Vec2{static_cast<float>(backend->Width()), static_cast<float>(backend->Height())}
                       : Vec2{static_cast<float>(config.width), static_cast<float>(config.height)};
    }
    void UpdateScreen() {
        if (!backend) return;
        // The window size can differ from the backend size on high-density displays, so the event
        // translator gets both. Without a window the two are equal.
        int ww = backend->Width(), wh = backend->Height();
        if (SDL_Window* w = backend->Window()) SDL_GetWindowSize(w, &ww, &wh);
        events.SetScreen(backend->Width(), backend->Height(), ww, wh);
        ElementRect::SetScreenSize(ScreenSize());
    }
};

Application::Application() : m_impl(std::make_unique<Impl>()) {}

Application::~Application() { Shutdown(); }

Application* Application::Current() { return g_current; }

bool Application::Init(const AppConfig& config, const std::function<void()>& registerComponents, std::string* error) {
    // Failures are returned and logged here, but nothing already started is undone; that is left
    // to Shutdown.
    const auto fail = [&](const std::string& message) {
        if (error) *error = message;
        Log::Error("application: " + message);
        return false;
    };
    if (m_impl->initialised) return fail("already initialised");
    Impl& im = *m_impl;
    im.config = config;
    g_current = this;
    m_quit = false;
    m_paused = false;
    m_frameCount = 0;

    // Hints are set before SDL_Init because the video driver is chosen there.
    if (config.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Touches arrive as fingers; no mouse events made from them, no touches made from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        return fail(std::string("cannot start SDL: ") + SDL_GetError());
    im.sdlStarted = true;
    // No sound device is not a failure: the app runs silent (AudioDevice logs it).
    AudioDevice::Init();

    // The folder must be set before the log opens, since the log file goes into it.
    DataFolder::SetPath(config.dataDir);
    Log::OpenFile(DataFolder::Path());
    if (config.dataDir.empty() && !std::filesystem::path(DataFolder::Path()).is_absolute())
        Log::Warning("data folder: neither XDG_DATA_HOME nor HOME names an absolute folder; falling back to \"" +
                     DataFolder::Path() + "\" under the current folder");
    Log::Info("data folder: " + DataFolder::Path());
    if (!Resources::Init(config.assetDir)) return fail("no resource index in \"" + config.assetDir + "\"");
    Settings::LoadFile(config.assetDir + "/settings.json");
    if (registerComponents) {
        if (!ExceptionBoundary::Run("component registration", registerComponents))
            return fail("component registration failed");
    }
    // The list comes from the settings loaded above and supplies the default first scene below.
    SceneManager::Instance().SetBuildList(Settings::GetStringList("scenes"));

    std::string backendError;
    im.backend = config.headless ? RenderBackend::CreateHeadless(config.width, config.height, &backendError)
                                 : RenderBackend::CreateWindowed(config.windowTitle, config.width, config.height, &backendError);
    if (!im.backend) return fail(backendError);
    im.renderer = std::make_unique<Renderer>(im.backend->Sdl());
    ScreenCapture::SetRenderer(im.renderer.get());
    EventSystem::Instance().Reset();
    // The setting is scaled to the display: a threshold of 10 at a pixel density of 2 becomes 20.
    EventSystem::Instance().SetDragThreshold(
        Settings::GetFloat("dragThreshold", EventSystem::kDefaultDragThreshold) * im.backend->PixelDensity());
    Input::Reset();
    im.UpdateScreen();

    // Sizes read while a scene starts (InitSystem, StartSystem, scene-loaded calls) are the real ones.
    SceneManager::Instance().SetBeforeSceneLoadedPass([this] { Canvas::LayoutAll(m_impl->ScreenSize()); });
    // A scene named in the config wins over entry 0 of the build list.
    std::string first = config.firstScene.empty() ? SceneManager::Instance().NameOf(0) : config.firstScene;
    if (first.empty()) return fail("the settings list no scenes (\"scenes\" in settings.json)");
    std::string loadError;
    if (!SceneManager::Instance().LoadSceneNow(first, &loadError)) return fail(loadError);
    // Set only once the first scene has loaded; until then RunFrame returns at once and Run does
    // not loop.
    im.initialised = true;
    im.firstFrame = true;
    return true;
}

void Application::SetPaused(bool paused) {
    // A repeated pause or resume event is dropped here, so the scene is told only of real changes.
    if (paused == m_paused) return;
    m_paused = paused;
    Log::Info(paused ? "application: paused" : "application: resumed");
    if (paused) EventSystem::Instance().CancelAll();
    AudioDevice::SetPaused(paused);
    SceneManager::Instance().ApplicationPause(paused);
    // Time spent in the background is not frame time.
    m_impl->lastCounter = SDL_GetPerformanceCounter();
}

void Application::RunFrame() {
    Impl& im = *m_impl;
    if (!im.initialised) return;

    Input::BeginFrame();
    SDL_Event e;
    // Events are drained even while paused, otherwise the resume event would never be seen.
    while (SDL_PollEvent(&e)) {
        switch (im.events.Handle(e)) {
        case SdlEventTranslator::Result::Quit: Quit(); break;
        case SdlEventTranslator::Result::Pause: SetPaused(true); break;
        case SdlEventTranslator::Result::Resume: SetPaused(false); break;
        case SdlEventTranslator::Result::None: break;
        }
    }
    im.events.EndFrame();
    // A paused frame runs no pass, and leaves the frame count and last frame time as they were.
    if (m_paused) return;

    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has no earlier counter to measure from, so it counts as 1/60 s.
    float dt = kTargetFrameSeconds;
    if (im.config.fixedDt) {
        dt = *im.config.fixedDt;
    } else if (!im.firstFrame) {
        dt = static_cast<float>(static_cast<double>(now - im.lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency()));
        // After a 2 s stall dt is 1/3 s, while a 20 ms frame passes unchanged. A configured
        // fixedDt is not clamped.
        dt = std::clamp(dt, 0.0f, kMaxDt);
    }
    im.lastCounter = now;
    im.firstFrame = false;

    if (m_frameHook) ExceptionBoundary::Run("frame hook", m_frameHook);

    // The size is read again each frame, so a resize reaches the layout and pointer passes below
    // in the same frame.
    im.UpdateScreen();
    const Vec2 screen = im.ScreenSize();
    // Each pass has its own boundary, so an exception in one does not keep the following passes
    // from running.
    ExceptionBoundary::Run("canvas layout", [&] { Canvas::LayoutAll(screen); });
    ExceptionBoundary::Run("first-frame pass", [] { SceneManager::Instance().StartNew(); });
    ExceptionBoundary::Run("pointer dispatch", [] { EventSystem::Instance().ProcessFrame(); });
    ExceptionBoundary::Run("update pass", [dt] { SceneManager::Instance().Update(dt); });
    ExceptionBoundary::Run("routine pass", [dt] { RoutineScheduler::Instance().Step(dt); });
    ExceptionBoundary::Run("web requests", [] { WebRequests::Step(); });
    ExceptionBoundary::Run("end of frame", [] { SceneManager::Instance().EndOfFrame(); });

    ExceptionBoundary::Run("drawing", [&] {
        // Laid out a second time because the passes above may have changed the scene since the
        // first layout.
        Canvas::LayoutAll(screen);
        im.drawList.Clear();
        DrawListBuilder::BuildInto(im.drawList);
        if (im.renderer->BeginFrame(static_cast<int>(screen.x), static_cast<int>(screen.y))) im.renderer->Draw(im.drawList);
    });
    // These routines resume after the frame is drawn but before it is presented.
    ExceptionBoundary::Run("end-of-frame routines", [] { RoutineScheduler::Instance().StepEndOfFrame(); });
    ExceptionBoundary::Run("present", [&] { im.renderer->Present(!im.backend->IsHeadless()); });

    ++m_frameCount;
    m_lastDt = dt;
}

void Application::Run() {
    // Quit is checked between frames, so the frame that receives it still runs to its end.
    while (!m_quit && m_impl->initialised) {
        const Uint64 start = SDL_GetPerformanceCounter();
        RunFrame();
        // Headless runs do not wait, so frames follow each other as fast as they can be computed.
        if (m_impl->backend && m_impl->backend->IsHeadless()) continue;
        // Vsync normally paces the loop; without it (software fallback, paused) keep to 60 Hz.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        // With 5 ms spent, about 11.67 ms remain and the cast cuts this to a delay of 11 ms.
        if (spent < kTargetFrameSeconds) SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - spent) * 1000.0));
    }
}

void Application::Shutdown() {
    Impl& im = *m_impl;
    // A second call, such as the destructor's after an explicit Shutdown, finds both flags false
    // and skips the teardown.
    if (im.initialised || im.sdlStarted) {
        EventSystem::Instance().Reset();
        SceneManager::Instance().Reset();
        // The pass captured this application, so it must not outlive it.
        SceneManager::Instance().SetBeforeSceneLoadedPass(nullptr);
        WebRequests::Shutdown();
        ImageDecodeQueue::Shutdown();
        Resources::ClearCache();
        TextRasterizer::Shutdown();
        // ScreenCapture was given a raw pointer, which is cleared before the renderer goes. The
        // renderer in turn goes before the backend whose SDL renderer it uses.
        ScreenCapture::SetRenderer(nullptr);
        im.renderer.reset();
        im.backend.reset();
        AudioDevice::Shutdown();
        Input::Reset();
        im.events.Reset();
    }
    if (im.sdlStarted) {
        SDL_Quit();
        im.sdlStarted = false;
    }
    im.initialised = false;
    // Another Application may have become current through its own Init; its pointer is then left
    // alone.
    if (g_current == this) g_current = nullptr;
}

std::shared_ptr<Texture2D> Application::CaptureFrame() {
    if (!m_impl->renderer) return nullptr;
    return m_impl->renderer->ReadFrame();
}

// Only a failed write is logged. A missing frame or an empty encoding just returns false.
bool Application::SaveScreenshot(const std::string& path) {
    auto frame = CaptureFrame();
    if (!frame) return false;
    const auto png = frame->EncodeToPNG();
    if (png.empty()) return false;
    std::string error;
    if (!Files::WriteAllBytes(path, png, &error)) {
        Log::Error("screenshot: cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

int Application::ScreenWidth() const { return static_cast<int>(m_impl->ScreenSize().x); }
int Application::ScreenHeight() const { return static_cast<int>(m_impl->ScreenSize().y); }

}  // namespace Platform
