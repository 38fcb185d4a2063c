#pragma once
// GPU copies of CPU textures, keyed by Texture2D::Id(). A texture is uploaded on first use and
// again whenever its Version() has grown (Apply() was called): only the rectangles applied since
// the last upload when the texture says so (Apply(rect)), else whole. GPU copies hold the top
// row first (SDL's order), so drawing never flips. The filter mode picks nearest or linear
// sampling. Entries whose texture has been destroyed or released are dropped by Collect(), and
// while the copies hold more than the byte budget (setting "render.textureCacheBytes", default
// 64 MiB) those not drawn in the frame just ended go too, the longest unused first: a list of a
// thousand thumbnails keeps only what is on screen and what was shown last. Pictures drawn in
// the current frame are never released, whatever the budget.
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
    // `opaque` (when given) says whether every pixel of it has alpha 255 as far as known, so that
    // a draw can skip blending (SDL's software renderer then scales straight into the frame).
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture, bool* opaque = nullptr);
    static constexpr std::size_t kDefaultByteBudget = 64u * 1024u * 1024u;

    // End of a frame: drops entries of textures that are gone or destroyed, then releases
    // copies not drawn in this frame while the cache holds more than the budget.
    void Collect();
    void SetByteBudget(std::size_t bytes) { m_budget = bytes; }
    std::size_t ByteBudget() const { return m_budget; }
    // Bytes held by the GPU copies (4 per pixel).
    std::size_t Bytes() const { return m_bytes; }
    // Copies released for the budget since creation.
    std::uint64_t Released() const { return m_released; }
    void Clear();
    std::size_t Size() const { return m_entries.size(); }
    // Upload count and pixels uploaded since creation (diagnostics, tests and benchmarks).
    std::uint64_t Uploads() const { return m_uploads; }
    std::uint64_t UploadedPixels() const { return m_uploadedPixels; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* gpu = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        FilterMode filter = FilterMode::Bilinear;
        bool opaque = false;
        std::uint64_t lastFrame = 0;   // the frame that last drew it
    };
    void Destroy(Entry& e);
    bool Create(Entry& e, const Texture2D& t);
    bool Upload(Entry& e, const Texture2D& t);

    SDL_Renderer* m_renderer;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::uint64_t m_uploads = 0;
    std::uint64_t m_uploadedPixels = 0;
    std::uint64_t m_frame = 1;
    std::size_t m_bytes = 0;
    std::size_t m_budget = kDefaultByteBudget;
    std::uint64_t m_released = 0;
};

}  // namespace Platform
