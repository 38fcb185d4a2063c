#pragma once
// Frames to a desktop window: portrait, resizable down to kMinimumSide square, high-DPI aware; a
// hardware-accelerated renderer with vsync when the system has one, else SDL's software renderer.
#include "platform/sdl/RenderBackend.h"

namespace Platform {

class WindowBackend final : public RenderBackend {
public:
    // The smallest width and height the user can resize the window to (in window units).
    static constexpr int kMinimumSide = 480;
    static std::unique_ptr<WindowBackend> Create(const std::string& title, int width, int height, std::string* error);
    ~WindowBackend() override;

    SDL_Renderer* Sdl() const override { return m_renderer; }
    SDL_Window* Window() const override { return m_window; }
    int Width() const override;
    int Height() const override;
    float PixelDensity() const override;
    bool IsHeadless() const override { return false; }

private:
    WindowBackend() = default;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

}  // namespace Platform
