#include "platform/sdl/TextureCache.h"

#include "platform/os/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Destroy(Entry& e) {
    if (!e.gpu) return;
    SDL_DestroyTexture(e.gpu);
    e.gpu = nullptr;
    m_bytes -= static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
}

void TextureCache::Clear() {
    for (auto& [id, e] : m_entries) Destroy(e);
    m_entries.clear();
}

bool TextureCache::Create(Entry& e, const Texture2D& t) {
    Destroy(e);
    // RGBA32 is R, G, B, A in memory order, as Texture2D stores its pixels. Streaming, so that a
    // changed rectangle can be written in place.
    e.gpu = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, t.Width(), t.Height());
    if (!e.gpu) {
        Log::Error(std::string("render: cannot create a texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(e.gpu, SDL_BLENDMODE_BLEND);
    e.width = t.Width();
    e.height = t.Height();
    m_bytes += static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
    return true;
}

bool TextureCache::Upload(Entry& e, const Texture2D& t) {
    std::optional<RectInt> changed;
    if (e.gpu && e.width == t.Width() && e.height == t.Height()) {
        changed = t.ChangedSince(e.version);
    } else if (!Create(e, t)) {
        return false;
    }
    // GPU textures keep the top row first, as SDL draws them, so no draw needs a flip: rows are
    // turned over here, once per upload. Texture2D's rectangle (y up) becomes SDL's (y down).
    const RectInt r = changed ? *changed : RectInt{0, 0, t.Width(), t.Height()};
    if (!r.Empty()) {
        const SDL_Rect target{r.x, t.Height() - r.y - r.height, r.width, r.height};
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.gpu, &target, &locked, &pitch) != 0) {
            Log::Error(std::string("render: cannot upload a texture: ") + SDL_GetError());
            return false;
        }
        const std::size_t rowBytes = static_cast<std::size_t>(r.width) * sizeof(Color32);
        const Color32* pixels = t.Pixels32().data();
        auto* out = static_cast<std::uint8_t*>(locked);
        // All pixels ANDed together: alpha stays 255 only if every pixel is opaque.
        std::uint32_t all = 0xFFFFFFFFu;
        const bool checkOpaque = !changed || e.opaque;
        for (int row = 0; row < r.height; ++row) {
            const int sourceY = r.y + r.height - 1 - row;
            const Color32* source = pixels + static_cast<std::size_t>(sourceY) * static_cast<std::size_t>(t.Width()) + r.x;
            std::memcpy(out + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch), source, rowBytes);
            if (checkOpaque) {
                const auto* words = reinterpret_cast<const std::uint32_t*>(source);
                for (int x = 0; x < r.width; ++x) all &= words[x];
            }
        }
        SDL_UnlockTexture(e.gpu);
        std::uint8_t combined[4];   // R, G, B, A in memory order
        std::memcpy(combined, &all, sizeof combined);
        // A whole upload decides; a partial one can only show that a pixel became see-through.
        if (checkOpaque) e.opaque = combined[3] == 255;
        m_uploadedPixels += static_cast<std::uint64_t>(r.width) * static_cast<std::uint64_t>(r.height);
    }
    SDL_SetTextureScaleMode(e.gpu, t.Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    e.filter = t.Filter();
    e.version = t.Version();
    ++m_uploads;
    return true;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture, bool* opaque) {
    if (!texture || texture->IsDestroyed() || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    if (texture->Pixels32().size() != static_cast<std::size_t>(texture->Width()) * texture->Height()) return nullptr;
    Entry& e = m_entries[texture->Id()];
    if (e.source.lock() != texture) {
        // A new texture (or the id's previous texture is gone): start afresh.
        Destroy(e);
        e = Entry{};
        e.source = texture;
    }
    if (!e.gpu || e.version != texture->Version()) {
        if (!Upload(e, *texture)) return nullptr;
    } else if (e.filter != texture->Filter()) {
        SDL_SetTextureScaleMode(e.gpu, texture->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        e.filter = texture->Filter();
    }
    if (opaque) *opaque = e.opaque;
    e.lastFrame = m_frame;
    return e.gpu;
}

void TextureCache::Collect() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto src = it->second.source.lock();
        if (!src || src->IsDestroyed()) {
            Destroy(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    if (m_bytes > m_budget) {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> idle;   // (last frame, id), not drawn this frame
        for (const auto& [id, e] : m_entries)
            if (e.lastFrame < m_frame) idle.emplace_back(e.lastFrame, id);
        std::sort(idle.begin(), idle.end());
        for (const auto& [frame, id] : idle) {
            if (m_bytes <= m_budget) break;
            auto it = m_entries.find(id);
            Destroy(it->second);
            m_entries.erase(it);
            ++m_released;
        }
    }
    ++m_frame;
}

}  // namespace Platform
