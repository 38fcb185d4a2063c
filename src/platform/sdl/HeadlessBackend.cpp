/*
 * Makes an offscreen surface plus a software renderer that draws into it, and frees both when the
 * backend goes.
 */
#include "platform/sdl/HeadlessBackend.h"

#include <SDL.h>

namespace Platform {

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error) *error = "headless frame size out of range";
        return nullptr;
    }
    // Each early return below lets the destructor free whatever was already made, since both
    // pointers start out null.
    std::unique_ptr<HeadlessBackend> b(new HeadlessBackend());
    b->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!b->m_surface) {
        if (error) *error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    b->m_renderer = SDL_CreateSoftwareRenderer(b->m_surface);
    if (!b->m_renderer) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    b->m_width = width;
    b->m_height = height;
    return b;
}

HeadlessBackend::~HeadlessBackend() {
    // The renderer draws into the surface, so it has to go first.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

}  // namespace Platform
