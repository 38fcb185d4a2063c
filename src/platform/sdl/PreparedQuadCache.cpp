/*
 * Keeps ready-drawn boxes of quads so that a repeat draw is one copy. Get and GetScaled turn a
 * quad into a key and ask Find for its entry; a hit is returned at once, while a fresh entry comes
 * back cleared and bound as render target, and the caller draws the picture into it and then binds
 * the frame target again. The used flag links the steps: Find sets it, and EndFrame, which has to
 * follow a frame's draws, drops entries without it and clears it on the rest.
 */
#include "platform/sdl/PreparedQuadCache.h"

#include "platform/os/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Platform {
namespace {

// A quad whose bounding box is bigger than this (pixels) is drawn directly: a texture of that
// size costs more memory than the draw is worth.
constexpr long long kMaxBoxPixels = 1024LL * 1024LL;

// Fields are mixed in one by one rather than as a whole Key, whose padding bytes could differ
// between equal keys.
std::uint64_t HashKey(std::uint64_t id, std::uint64_t version, const std::array<float, 16>& shape, int w, int h, bool scaled) {
    std::uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    };
    mix(&id, sizeof id);
    mix(&version, sizeof version);
    mix(shape.data(), sizeof(float) * shape.size());
    mix(&w, sizeof w);
    mix(&h, sizeof h);
    mix(&scaled, sizeof scaled);
    return hash;
}

}  // namespace

PreparedQuadCache::~PreparedQuadCache() { Clear(); }

int PreparedQuadCache::DrawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, bool software) {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (!software) return SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
    // Both halves are attempted even if the first fails; the first non-zero result is the one
    // reported.
    const int first = SDL_RenderGeometry(renderer, texture, v, 4, indices, 3);
    const int second = SDL_RenderGeometry(renderer, texture, v, 4, indices + 3, 3);
    return first != 0 ? first : second;
}

// Has to run while m_renderer still exists, because SDL destroys a renderer's textures along with
// it.
void PreparedQuadCache::Clear() {
    for (auto& [hash, e] : m_entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_entries.clear();
}

void PreparedQuadCache::EndFrame() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.used) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            // An entry drawn in frame 1 survives that frame's call with the flag cleared; if frame
            // 2 does not draw it, the next call removes it.
            it->second.used = false;
            ++it;
        }
    }
}

// When `fresh` is set, the render target has been switched to the entry's texture, and the caller
// must fill it and switch back. On a hit or a nullptr result the target is untouched.
PreparedQuadCache::Entry* PreparedQuadCache::Find(const Key& key, bool* fresh) {
    Entry& e = m_entries[HashKey(key.textureId, key.version, key.shape, key.width, key.height, key.scaled)];
    *fresh = false;
    // The map is indexed by hash alone, so the full key is compared too; on a collision the entry
    // is redrawn for the new key.
    if (e.texture && e.key == key) {
        e.used = true;
        return &e;
    }
    // A texture cannot be resized, so one left by a colliding key is kept only if its size fits.
    if (e.texture && (e.key.width != key.width || e.key.height != key.height)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        // A picture that changes every frame (a page being coloured, a sticker being turned)
        // takes over the box it had before instead of making a new one each frame.
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            Entry& old = it->second;
            // Entries already used this frame are passed over, as another quad may still ask for
            // them.
            if (&old == &e || old.used || !old.texture || old.key.textureId != key.textureId ||
                old.key.width != key.width || old.key.height != key.height)
                continue;
            e.texture = old.texture;
            // The texture now belongs to `e`, so it is not destroyed here. Erasing leaves
            // references to other elements of an unordered_map valid, but ends `it`, hence the
            // break.
            m_entries.erase(it);
            break;
        }
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
        if (!e.texture) {
            Log::Warning(std::string("render: cannot make a texture for a prepared picture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    e.key = key;
    e.used = true;
    *fresh = true;
    // The picture's own pixels, alpha included, go into a transparent box without blending; the
    // box is blended onto the frame when it is drawn.
    SDL_SetRenderTarget(m_renderer, e.texture);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    return &e;
}

SDL_Texture* PreparedQuadCache::GetScaled(const DrawQuad& q, SDL_Texture* source, const SDL_Rect& src, const SDL_Rect& box,
                                          SDL_Texture* restoreTarget) {
    if (!q.texture || !source || box.w <= 0 || box.h <= 0) return nullptr;
    // Widened before multiplying so that a huge box cannot overflow int.
    if (static_cast<long long>(box.w) * box.h > kMaxBoxPixels) return nullptr;
    Key key;
    key.textureId = q.texture->Id();
    key.version = q.texture->Version();
    key.width = box.w;
    key.height = box.h;
    // Keeps this key from equalling one made by Get, whose shape slots mean something else. The
    // box's position is left out, so equal pictures share an entry wherever they are.
    key.scaled = true;
    key.shape[0] = static_cast<float>(src.x);
    key.shape[1] = static_cast<float>(src.y);
    key.shape[2] = static_cast<float>(src.w);
    key.shape[3] = static_cast<float>(src.h);
    bool fresh = false;
    Entry* e = Find(key, &fresh);
    if (!e) return nullptr;
    if (!fresh) return e->texture;
    // Tint and alpha stay out of the stored pixels; the renderer applies them to the returned
    // texture, so a colour change needs no redraw.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const int rc = SDL_RenderCopy(m_renderer, source, &src, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    // Restored before the result is checked, so the failure path also leaves the frame target
    // bound.
    SDL_SetRenderTarget(m_renderer, restoreTarget);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (rc != 0) {
        Log::Warning(std::string("render: cannot scale a picture: ") + SDL_GetError());
        e->used = false;
        return nullptr;
    }
    return e->texture;
}

SDL_Texture* PreparedQuadCache::Get(const DrawQuad& q, SDL_Texture* source, float targetHeight, SDL_Texture* restoreTarget,
                                    SDL_Rect* dst) {
    if (!q.texture || !source) return nullptr;
    SDL_FPoint corners[4];
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        corners[i] = SDL_FPoint{q.corners[i].x, targetHeight - q.corners[i].y};
        // NaN would slip through the range comparisons below, and converting it to int is
        // undefined.
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return nullptr;
        minX = i == 0 ? corners[i].x : std::min(minX, corners[i].x);
        minY = i == 0 ? corners[i].y : std::min(minY, corners[i].y);
        maxX = i == 0 ? corners[i].x : std::max(maxX, corners[i].x);
        maxY = i == 0 ? corners[i].y : std::max(maxY, corners[i].y);
    }
    // Keeps the conversions to int and the width and height subtractions in range.
    if (minX < -1e6f || minY < -1e6f || maxX > 1e6f || maxY > 1e6f) return nullptr;
    // Rounded outwards so the box covers partly touched pixels: x from 10.5 to 20.75 gives x0 = 10
    // and w = 21 - 10 = 11.
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    const int w = static_cast<int>(std::ceil(maxX)) - x0, h = static_cast<int>(std::ceil(maxY)) - y0;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxBoxPixels) return nullptr;

    Key key;
    key.textureId = q.texture->Id();
    key.version = q.texture->Version();
    key.width = w;
    key.height = h;
    for (int i = 0; i < 4; ++i) {
        // Subtracting the box origin makes whole-pixel moves share a key: left edges at 10.5 and
        // 50.5 both store 0.5. A different fraction gives a different key and a new drawing.
        key.shape[static_cast<std::size_t>(i) * 2] = corners[i].x - static_cast<float>(x0);
        key.shape[static_cast<std::size_t>(i) * 2 + 1] = corners[i].y - static_cast<float>(y0);
        key.shape[8 + static_cast<std::size_t>(i) * 2] = q.uvs[i].x;
        key.shape[8 + static_cast<std::size_t>(i) * 2 + 1] = q.uvs[i].y;
    }
    *dst = SDL_Rect{x0, y0, w, h};
    bool fresh = false;
    Entry* e = Find(key, &fresh);
    if (!e) return nullptr;
    if (!fresh) return e->texture;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // The stored corners are already relative to the box, which is the coordinate system of
        // the texture being drawn into.
        v[i].position = SDL_FPoint{key.shape[static_cast<std::size_t>(i) * 2], key.shape[static_cast<std::size_t>(i) * 2 + 1]};
        v[i].color = SDL_Color{255, 255, 255, 255};
        // GPU textures hold the top row first; Texture2D's v counts from the bottom row.
        v[i].tex_coord = SDL_FPoint{q.uvs[i].x, 1.0f - q.uvs[i].y};
    }
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    // Without blending, the source's alpha is written as it is; the blend then happens once, when
    // the box is copied to the frame.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const int rc = DrawTriangles(m_renderer, source, v, true);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, restoreTarget);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (rc != 0) {
        Log::Warning(std::string("render: cannot draw a turned picture: ") + SDL_GetError());
        e->used = false;
        return nullptr;
    }
    return e->texture;
}

}  // namespace Platform
