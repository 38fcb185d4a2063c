#pragma once
// Draws a DrawList with an SDL_Renderer: each quad as two triangles through SDL_RenderGeometry
// (so rotated, scaled and tinted quads need nothing else), clipped by SDL's clip rectangle for
// masks. Screen coordinates (y up) are flipped to SDL's (y down) here and only here.
//
// The frame is composed in an offscreen target texture of the drawable size; Present() copies it
// to the window. The composed frame therefore stays readable after presenting (ReadFrame).
#include "platform/render/TextureCache.h"
#include "platform/ui/DrawList.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace Platform {

class Renderer {
public:
    // Does not own `renderer`.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame of `width` x `height` pixels cleared to `clear`.
    bool BeginFrame(int width, int height, Color clear = Color::Black());
    void Draw(const DrawList& list);
    // Reads the composed frame: RGBA, rows bottom-first (texture space). nullptr on failure.
    std::shared_ptr<Texture2D> ReadFrame();
    // Copies the composed frame to the renderer's default target (the window) and presents it;
    // headless frames have no screen to go to and stay in the target.
    void Present(bool copyToScreen = true);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureCache& Textures() { return m_cache; }
    SDL_Renderer* Sdl() const { return m_renderer; }

private:
    void DrawOne(const DrawQuad& q);
    bool DrawAxisAligned(const DrawQuad& q, SDL_Texture* tex, const SDL_Color& c);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    TextureCache m_cache;
};

}  // namespace Platform
