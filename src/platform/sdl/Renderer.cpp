#include "platform/sdl/Renderer.h"

#include "platform/os/Log.h"
#include "platform/os/Settings.h"
#include "platform/sdl/ScreenCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : m_renderer(renderer), m_cache(renderer), m_prepared(renderer) {
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    m_prepared.Clear();
    m_cache.Clear();
    if (m_target) SDL_DestroyTexture(m_target);
}

bool Renderer::BeginFrame(int width, int height, Color clear) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!m_target || width != m_width || height != m_height) {
        if (m_target) SDL_DestroyTexture(m_target);
        m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!m_target) {
            Log::Error(std::string("render: cannot create the frame target: ") + SDL_GetError());
            m_width = m_height = 0;
            return false;
        }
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
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_prepared.EndFrame();
    const int budget = Settings::GetInt("render.textureCacheBytes", static_cast<int>(TextureCache::kDefaultByteBudget));
    m_cache.SetByteBudget(budget > 0 ? static_cast<std::size_t>(budget) : TextureCache::kDefaultByteBudget);
    m_cache.Collect();
}

bool Renderer::ApplyClip(const DrawQuad& q) {
    if (!q.clipped) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return true;
    }
    // Mask rectangles are in screen pixels (y up); SDL clips in target pixels (y down).
    const float h = static_cast<float>(m_height);
    const int x0 = static_cast<int>(std::lround(q.clip.x));
    const int x1 = static_cast<int>(std::lround(q.clip.x + q.clip.width));
    const int top = static_cast<int>(std::lround(h - (q.clip.y + q.clip.height)));
    const int bottom = static_cast<int>(std::lround(h - q.clip.y));
    if (x1 <= x0 || bottom <= top) return false;
    const SDL_Rect r{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(m_renderer, &r);
    return true;
}

void Renderer::DrawOne(const DrawQuad& q) {
    SDL_Texture* tex = nullptr;
    bool opaque = false;
    if (q.texture) {
        tex = m_cache.Get(q.texture, &opaque);
        if (!tex) return;
    }
    const SDL_Color c{Channel(q.color.r), Channel(q.color.g), Channel(q.color.b), Channel(q.color.a)};
    if (c.a == 0) return;
    if (!ApplyClip(q)) return;
    // Opaque pictures drawn untinted replace what is under them: no blending, which lets SDL's
    // software renderer scale them straight into the frame without temporaries.
    const bool replace = opaque && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (tex) SDL_SetTextureBlendMode(tex, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (DrawAxisAligned(q, tex, c, !replace)) return;
    const float h = static_cast<float>(m_height);
    if (tex && m_software) {
        SDL_Rect box;
        if (SDL_Texture* prepared = m_prepared.Get(q, tex, h, m_target, &box)) {
            if (!ApplyClip(q)) return;   // the target switch cleared it
            SDL_SetTextureColorMod(prepared, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(prepared, c.a);
            SDL_RenderCopy(m_renderer, prepared, nullptr, &box);
            return;
        }
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{q.corners[i].x, h - q.corners[i].y};
        v[i].color = c;
        // GPU textures hold the top row first; Texture2D's v counts from the bottom row.
        v[i].tex_coord = SDL_FPoint{q.uvs[i].x, 1.0f - q.uvs[i].y};
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    if (PreparedQuadCache::DrawTriangles(m_renderer, tex, v, m_software) != 0) {
        static bool reported = false;
        if (!reported) Log::Error(std::string("render: SDL_RenderGeometry failed: ") + SDL_GetError());
        reported = true;
    }
}

bool Renderer::SourceRect(const DrawQuad& q, SDL_Texture* tex, SDL_Rect* src) {
    // The quad must show an upright, unmirrored part of its texture: uv corners in the order of
    // the quad's corners (bottom-left, top-left, top-right, bottom-right).
    const auto& uv = q.uvs;
    const bool uvAligned = uv[0].x == uv[1].x && uv[2].x == uv[3].x && uv[1].y == uv[2].y && uv[0].y == uv[3].y &&
                           uv[2].x > uv[0].x && uv[2].y > uv[0].y;
    if (!uvAligned) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const int x0 = static_cast<int>(std::lround(uv[0].x * static_cast<float>(tw)));
    const int x1 = static_cast<int>(std::lround(uv[2].x * static_cast<float>(tw)));
    const int y0 = static_cast<int>(std::lround(uv[0].y * static_cast<float>(th)));
    const int y1 = static_cast<int>(std::lround(uv[2].y * static_cast<float>(th)));
    if (x1 <= x0 || y1 <= y0) return false;
    // GPU textures hold the top row first: Texture2D's rows y0..y1 (counted from the bottom) are
    // SDL's rows th - y1 .. th - y0, drawn as they are (a flipped copy is SDL's slowest path).
    *src = SDL_Rect{x0, th - y1, x1 - x0, y1 - y0};
    return true;
}

bool Renderer::DrawAxisAligned(const DrawQuad& q, SDL_Texture* tex, const SDL_Color& c, bool blend) {
    // Unrotated, unmirrored rectangles (most of the interface) go through RenderCopy/FillRect:
    // exact texel mapping on every renderer (SDL's software triangle path samples textures
    // slightly off, which small textures show) and cheaper.
    constexpr float eps = 1e-3f;
    const auto& p = q.corners;
    const bool aligned = std::abs(p[0].x - p[1].x) < eps && std::abs(p[2].x - p[3].x) < eps &&
                         std::abs(p[1].y - p[2].y) < eps && std::abs(p[0].y - p[3].y) < eps && p[2].x > p[0].x &&
                         p[2].y > p[0].y;
    if (!aligned) return false;
    const float h = static_cast<float>(m_height);
    const SDL_FRect dst{p[0].x, h - p[2].y, p[2].x - p[0].x, p[2].y - p[0].y};
    if (!tex) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        return true;
    }
    SDL_Rect src;
    if (!SourceRect(q, tex, &src)) return false;
    if (m_software) {
        // The software renderer converts and scales into temporaries for every blended scaled
        // copy, and scales an opaque one again every frame: scale once into a prepared box
        // instead (the box is where SDL would draw).
        const SDL_Rect box{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        if (box.w != src.w || box.h != src.h) {
            if (SDL_Texture* prepared = m_prepared.GetScaled(q, tex, src, box, m_target)) {
                if (!ApplyClip(q)) return true;   // the target switch cleared it
                SDL_SetTextureColorMod(prepared, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(prepared, c.a);
                SDL_SetTextureBlendMode(prepared, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderCopy(m_renderer, prepared, nullptr, &box);
                return true;
            }
        }
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyF(m_renderer, tex, &src, &dst);
    return true;
}

std::shared_ptr<Texture2D> Renderer::ReadFrame() {
    if (!m_target) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_target);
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
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }
}

}  // namespace Platform
