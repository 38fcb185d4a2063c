#pragma once
// The frame loop and the platform's process-wide set-up. The desktop runner (app/) fills an
// AppConfig from its command line; the app code never reads the command line.
//
// One frame: poll SDL events into Input -> canvas layout -> first-frame pass of new components
// (SceneManager::StartNew) -> EventSystem dispatch -> SceneManager::Update(dt) ->
// routines -> web requests stepped -> SceneManager::EndOfFrame (destroys, scene loads) -> draw
// every canvas -> end-of-frame routine waits and captures -> present.
#include "platform/media/Texture2D.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

struct AppConfig {
    std::string assetDir;          // folder holding index.json (built assets)
    std::string dataDir;           // persistent data folder; empty = the platform default
    bool headless = false;         // SDL dummy video, software renderer, no window
    int width = 540;               // window or headless frame size in pixels (portrait)
    int height = 960;
    std::optional<float> fixedDt;  // fixed frame time for tests; otherwise real time, capped
    std::string firstScene;        // empty = build index 0
    std::string windowTitle = "Fernlark Colouring";
};

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // Registers the component libraries through `registerComponents`, opens the window (or the
    // headless target), audio, fonts, resources, settings, logging and loads the first scene.
    bool Init(const AppConfig& config, const std::function<void()>& registerComponents, std::string* error);
    void RunFrame();
    // Runs frames until quit is requested (window closed, Quit()).
    void Run();
    void Quit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }
    void Shutdown();

    // The last composed frame, read back (bottom-left origin), RGBA.
    std::shared_ptr<Texture2D> CaptureFrame();
    bool SaveScreenshot(const std::string& path);   // PNG of the last frame

    std::uint64_t FrameCount() const { return m_frameCount; }
    float LastDt() const { return m_lastDt; }
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Going to / returning from the background (SDL lifecycle events, window minimise/restore):
    // pointers are cancelled, components get OnApplicationPause, and while paused frames neither
    // advance time nor update or draw.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }

    // Called once per frame after events are polled and before dispatch (automation scripts).
    void SetFrameHook(std::function<void()> hook) { m_frameHook = std::move(hook); }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_quit = false;
    bool m_paused = false;
    std::uint64_t m_frameCount = 0;
    float m_lastDt = 0.0f;
    std::function<void()> m_frameHook;
};

}  // namespace Platform
