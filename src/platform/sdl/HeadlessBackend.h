#pragma once
// Frames without a window: SDL's software renderer drawing into an offscreen surface of a fixed
// pixel size. Used by tests, automation and benchmarks; it draws the same frame as a window.
#include "platform/sdl/RenderBackend.h"

struct SDL_Surface;

namespace Platform {

class HeadlessBackend final : public RenderBackend {
public:
    static std::unique_ptr<HeadlessBackend> Create(int width, int height, std::string* error);
    ~HeadlessBackend() override;

    SDL_Renderer* Sdl() const override { return m_renderer; }
    SDL_Window* Window() const override { return nullptr; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    float PixelDensity() const override { return 1.0f; }
    bool IsHeadless() const override { return true; }

private:
    HeadlessBackend() = default;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace Platform
