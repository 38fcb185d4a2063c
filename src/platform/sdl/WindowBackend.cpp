/*
 * Opens a resizable window with the SDL renderer that draws into it, and owns both until
 * destruction. Create returns either a complete pair or nullptr with the reason in *error, so the
 * size queries can rely on both handles. Sizes are asked from SDL at each call and therefore
 * follow a resize.
 */
#include "platform/sdl/WindowBackend.h"

#include "platform/os/Log.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {

std::unique_ptr<WindowBackend> WindowBackend::Create(const std::string& title, int width, int height, std::string* error) {
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!b->m_window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // The screens lay out at any shape, but below this a child's targets get too small; a window
    // asked for smaller than that keeps its own size as the limit.
    SDL_SetWindowMinimumSize(b->m_window, std::min(width, kMinimumSide), std::min(height, kMinimumSide));
    // Both attempts ask for target textures because Renderer composes its frame in an offscreen
    // one.
    b->m_renderer = SDL_CreateRenderer(b->m_window, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!b->m_renderer) {
        Log::Warning(std::string("render: no accelerated renderer (") + SDL_GetError() + "), using software");
        b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!b->m_renderer) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        // Leaving here destroys b, which also closes the window opened above.
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(b->m_renderer, &info) == 0) Log::Info(std::string("render: using the ") + info.name + " renderer");
    return b;
}

WindowBackend::~WindowBackend() {
    // The renderer is bound to the window, so it goes first. Either can be null when Create gave
    // up halfway.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

int WindowBackend::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int WindowBackend::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

float WindowBackend::PixelDensity() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    // An output 1600 pixels wide on a window of 800 units gives 2.0.
    return ww > 0 ? static_cast<float>(Width()) / static_cast<float>(ww) : 1.0f;
}

}  // namespace Platform
