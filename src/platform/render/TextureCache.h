#pragma once
// GPU copies of CPU textures, keyed by Texture2D::Id(). A texture is uploaded on first use and
// again whenever its Version() has grown (Apply() was called); its filter mode picks nearest or
// linear sampling. Entries whose texture has been destroyed or released are dropped by Collect().
#include "platform/media/Texture2D.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GPU texture for `texture`, uploaded if new or changed; nullptr when it cannot be made.
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
    // Drops entries of textures that are gone or destroyed.
    void Collect();
    void Clear();
    std::size_t Size() const { return m_entries.size(); }
    // Upload count since creation (diagnostics and benchmarks).
    std::uint64_t Uploads() const { return m_uploads; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* gpu = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        FilterMode filter = FilterMode::Bilinear;
    };
    bool Upload(Entry& e, const Texture2D& t);

    SDL_Renderer* m_renderer;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::uint64_t m_uploads = 0;
};

}  // namespace Platform
