#pragma once
// Draws a DrawList with an SDL_Renderer, each quad by the cheapest call that draws it exactly:
// upright rectangles by a plain copy (or fill); anything else (turned, mirrored, sheared) as two
// triangles through SDL_RenderGeometry. With SDL's software renderer, see-through pictures that
// are scaled or not upright are drawn once per shape into a texture of the quad's bounding box
// that later frames copy (PreparedQuadCache).
// Opaque untinted pictures are copied without blending. Masks clip through SDL's clip
// rectangle. Screen coordinates (y up) are flipped to SDL's (y down) here and only here; GPU
// textures hold the top row first (TextureCache), so no draw flips a picture.
//
// The frame is composed in an offscreen target texture of the drawable size; Present() copies it
// to the window. The composed frame therefore stays readable after presenting (ReadFrame).
#include "platform/sdl/PreparedQuadCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/DrawList.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Rect;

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
    bool DrawAxisAligned(const DrawQuad& q, SDL_Texture* tex, const SDL_Color& c, bool blend);
    bool ApplyClip(const DrawQuad& q);
    static bool SourceRect(const DrawQuad& q, SDL_Texture* tex, SDL_Rect* src);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    TextureCache m_cache;
    PreparedQuadCache m_prepared;
    bool m_software = false;
};

}  // namespace Platform
