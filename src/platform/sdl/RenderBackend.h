#pragma once
// Where frames go: a window (hardware accelerated when available, vsync) or a headless offscreen
// target (software renderer, no window). Both render the same frame through the same Renderer.
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace Platform {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual SDL_Renderer* Sdl() const = 0;
    virtual SDL_Window* Window() const = 0;   // nullptr when headless
    // Drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Drawable pixels per window point (high-DPI screens > 1).
    virtual float PixelDensity() const = 0;
    virtual bool IsHeadless() const = 0;

    // A portrait, resizable, high-DPI window of `width` x `height` points.
    static std::unique_ptr<RenderBackend> CreateWindowed(const std::string& title, int width, int height,
                                                         std::string* error);
    // An offscreen frame of `width` x `height` pixels.
    static std::unique_ptr<RenderBackend> CreateHeadless(int width, int height, std::string* error);
};

}  // namespace Platform
