/*
 * Keeps one SDL texture for each CPU texture that gets drawn. Get() rejects unusable sources,
 * finds or resets the entry and calls Upload() when pixels must be sent, while Collect() and
 * Clear() destroy SDL textures that are no longer wanted. Entries hold the source weakly, so the
 * cache never prolongs its life; the returned SDL textures stay owned by the cache.
 */
#include "platform/render/TextureCache.h"

#include "platform/os/Log.h"

#include <SDL.h>

#include <string>

namespace Platform {

// Must run while the SDL renderer still exists, since destroying a renderer frees its textures
// too.
TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [id, e] : m_entries)
        if (e.gpu) SDL_DestroyTexture(e.gpu);
    m_entries.clear();
}

bool TextureCache::Upload(Entry& e, const Texture2D& t) {
    // An SDL texture's size is fixed at creation, so a resized source needs a new one; otherwise
    // the existing texture is refilled.
    if (e.gpu && (e.width != t.Width() || e.height != t.Height())) {
        SDL_DestroyTexture(e.gpu);
        e.gpu = nullptr;
    }
    if (!e.gpu) {
        // RGBA32 is R, G, B, A in memory order, as Texture2D stores its pixels. Rows are uploaded
        // bottom-first as they are; texture coordinates already count v from the bottom row.
        e.gpu = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.Width(), t.Height());
        if (!e.gpu) {
            Log::Error(std::string("render: cannot create a texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(e.gpu, SDL_BLENDMODE_BLEND);
        e.width = t.Width();
        e.height = t.Height();
    }
    // The pitch is in bytes, four per pixel: a 256 pixel wide texture has rows of 1024.
    if (SDL_UpdateTexture(e.gpu, nullptr, t.Pixels32().data(), t.Width() * 4) != 0) {
        Log::Error(std::string("render: cannot upload a texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(e.gpu, t.Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    e.filter = t.Filter();
    e.version = t.Version();
    ++m_uploads;
    return true;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->IsDestroyed() || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    // Upload() hands SDL a bare pointer, so a shorter buffer would be read past its end.
    if (texture->Pixels32().size() != static_cast<std::size_t>(texture->Width()) * texture->Height()) return nullptr;
    Entry& e = m_entries[texture->Id()];
    // An entry just created by the lookup has an empty source and takes this path too.
    if (e.source.lock() != texture) {
        // A new texture (or the id's previous texture is gone): start afresh.
        if (e.gpu) SDL_DestroyTexture(e.gpu);
        e = Entry{};
        e.source = texture;
    }
    if (!e.gpu || e.version != texture->Version()) {
        if (!Upload(e, *texture)) return nullptr;
    } else if (e.filter != texture->Filter()) {
        SDL_SetTextureScaleMode(e.gpu, texture->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        e.filter = texture->Filter();
    }
    return e.gpu;
}

void TextureCache::Collect() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto src = it->second.source.lock();
        if (!src || src->IsDestroyed()) {
            if (it->second.gpu) SDL_DestroyTexture(it->second.gpu);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform
