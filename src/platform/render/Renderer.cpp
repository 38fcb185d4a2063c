/*
 * Draws lists of quads into an off-screen SDL texture that can then be read back or copied to the
 * window. BeginFrame must come first: it creates the target at the wanted size, binds it and
 * clears it, and the drawing methods rely on that binding. Each quad takes a fast rectangle copy
 * when it is upright and falls back to two triangles otherwise. Input coordinates have y upwards
 * while SDL's run downwards, so positions and clip rectangles are flipped against the frame
 * height.
 */
#include "platform/render/Renderer.h"

#include "platform/os/Log.h"
#include "platform/render/ScreenCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Clamps before scaling, so tints above 1 saturate instead of wrapping; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// The SDL renderer is borrowed and never destroyed here. It must outlive this object, because the
// destructor still releases textures that belong to it.
Renderer::Renderer(SDL_Renderer* renderer) : m_renderer(renderer), m_cache(renderer) {}

Renderer::~Renderer() {
    m_cache.Clear();
    if (m_target) SDL_DestroyTexture(m_target);
}

bool Renderer::BeginFrame(int width, int height, Color clear) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The target is reused from frame to frame and rebuilt only when the size changes or an
    // earlier creation failed.
    if (!m_target || width != m_width || height != m_height) {
        if (m_target) SDL_DestroyTexture(m_target);
        m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!m_target) {
            Log::Error(std::string("render: cannot create the frame target: ") + SDL_GetError());
            // m_target is null now, so Draw, ReadFrame and Present do nothing until a later
            // BeginFrame succeeds.
            m_width = m_height = 0;
            return false;
        }
        // Present should copy the frame's pixels as they are, not blend them by their alpha over
        // the black background.
        SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
        m_width = width;
        m_height = height;
    }
    SDL_SetRenderTarget(m_renderer, m_target);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(m_renderer);
    // Flat quads use the draw blend mode; textured ones their texture's (blend as well).
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::Draw(const DrawList& list) {
    if (!m_target) return;
    for (const DrawQuad& q : list.Quads()) DrawOne(q);
    // Keeps the last quad's clip from affecting whatever is drawn next.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Runs after the last quad, when no texture obtained from the cache is still in use by
    // DrawOne.
    m_cache.Collect();
}

void Renderer::DrawOne(const DrawQuad& q) {
    SDL_Texture* tex = nullptr;
    if (q.texture) {
        tex = m_cache.Get(q.texture);
        // A quad whose texture cannot be had is skipped; going on with a null texture would paint
        // it as a flat colour.
        if (!tex) return;
    }
    const float h = static_cast<float>(m_height);
    if (q.clipped) {
        // Mask rectangles are in screen pixels (y up); SDL clips in target pixels (y down).
        const int x0 = static_cast<int>(std::lround(q.clip.x));
        const int x1 = static_cast<int>(std::lround(q.clip.x + q.clip.width));
        // The upper edge in y-up space becomes the smaller SDL y. With a height of 600, a clip at
        // y 100 and 200 high runs from top 300 to bottom 500. Edges are rounded rather than sizes,
        // so masks that share an edge still meet without a gap.
        const int top = static_cast<int>(std::lround(h - (q.clip.y + q.clip.height)));
        const int bottom = static_cast<int>(std::lround(h - q.clip.y));
        if (x1 <= x0 || bottom <= top) return;
        const SDL_Rect r{x0, top, x1 - x0, bottom - top};
        SDL_RenderSetClipRect(m_renderer, &r);
    } else {
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }
    const SDL_Color c{Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), Channel(q.color.a)};
    if (c.a == 0) return;
    if (DrawAxisAligned(q, tex, c)) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{q.corners[i].x, h - q.corners[i].y};
        v[i].color = c;
        // SDL's first texture row is Texture2D's bottom row, so v needs no flip.
        v[i].tex_coord = SDL_FPoint{q.uvs[i].x, q.uvs[i].y};
    }
    if (tex) {
        // The tint travels in the vertices here, so any tint DrawAxisAligned left on this cached
        // texture is set back to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must be listed in
    // order around the quad.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (SDL_RenderGeometry(m_renderer, tex, v, 4, indices, 6) != 0) {
        // Reported once per process, since the same failure could otherwise log for each quad of
        // each frame.
        static bool reported = false;
        if (!reported) Log::Error(std::string("render: SDL_RenderGeometry failed: ") + SDL_GetError());
        reported = true;
    }
}

bool Renderer::DrawAxisAligned(const DrawQuad& q, SDL_Texture* tex, const SDL_Color& c) {
    // Unrotated, unmirrored rectangles (most of the interface) go through RenderCopy/FillRect:
    // exact texel mapping on every renderer (SDL's software triangle path samples textures
    // slightly off, which small textures show) and cheaper.
    constexpr float eps = 1e-3f;
    const auto& p = q.corners;
    // Expects the corners as bottom left, top left, top right, bottom right. A mirrored or
    // quarter-turned quad fails these tests and is left to the triangle path. Positions may differ
    // by a thousandth of a pixel to absorb rounding in transforms.
    const bool aligned = std::abs(p[0].x - p[1].x) < eps && std::abs(p[2].x - p[3].x) < eps &&
                         std::abs(p[1].y - p[2].y) < eps && std::abs(p[0].y - p[3].y) < eps && p[2].x > p[0].x &&
                         p[2].y > p[0].y;
    const auto& uv = q.uvs;
    const bool uvAligned = uv[0].x == uv[1].x && uv[2].x == uv[3].x && uv[1].y == uv[2].y && uv[0].y == uv[3].y &&
                           uv[2].x > uv[0].x && uv[2].y > uv[0].y;
    if (!aligned || (tex && !uvAligned)) return false;
    const float h = static_cast<float>(m_height);
    // SDL wants the top left corner: with a height of 600 and corners (10, 20) to (110, 70) this
    // is x 10, y 530, width 100, height 50.
    const SDL_FRect dst{p[0].x, h - p[2].y, p[2].x - p[0].x, p[2].y - p[0].y};
    if (!tex) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        return true;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Texture coordinates become whole texels: 0.25 to 0.75 of a 64-texel width gives columns 16
    // to 48.
    const int x0 = static_cast<int>(std::lround(uv[0].x * static_cast<float>(tw)));
    const int x1 = static_cast<int>(std::lround(uv[2].x * static_cast<float>(tw)));
    const int y0 = static_cast<int>(std::lround(uv[0].y * static_cast<float>(th)));
    const int y1 = static_cast<int>(std::lround(uv[2].y * static_cast<float>(th)));
    // A region that rounds to no texels cannot be copied, so the triangle path draws it with the
    // unrounded coordinates.
    if (x1 <= x0 || y1 <= y0) return false;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    // Set on each draw because the cached texture keeps the tint of the quad that used it last.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // Texture rows are bottom-first: flipping vertically puts the bottom row at the bottom.
    SDL_RenderCopyExF(m_renderer, tex, &src, &dst, 0.0, nullptr, SDL_FLIP_VERTICAL);
    return true;
}

std::shared_ptr<Texture2D> Renderer::ReadFrame() {
    if (!m_target) return nullptr;
    // The previous target is put back on success and failure alike, so reading in the middle of a
    // frame does not redirect later drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_target);
    // Four bytes per pixel with no row padding, matching the pitch of m_width * 4 passed below.
    // The cast makes the product a size_t, so it cannot overflow an int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_width) * m_height * 4);
    const int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4);
    SDL_SetRenderTarget(m_renderer, previous);
    if (rc != 0) {
        Log::Error(std::string("render: cannot read the frame back: ") + SDL_GetError());
        return nullptr;
    }
    return ScreenCapture::FromTopFirstRgba(pixels.data(), m_width, m_height, m_width * 4);
}

void Renderer::Present(bool copyToScreen) {
    if (copyToScreen && m_target) {
        // Leaves the window bound as the target, so the next frame must begin with BeginFrame to
        // draw off-screen again.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        // Null rectangles stretch the whole frame over the whole window, even when their sizes
        // differ.
        SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }
}

}  // namespace Platform
