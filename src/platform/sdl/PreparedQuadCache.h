#pragma once
// Turned, mirrored, sheared or scaled see-through pictures for SDL's software renderer. Its
// triangle path costs a blended temporary per triangle and draw (about 0.2 ms a sticker on a
// phone-sized frame, 0.8 ms on a tablet-sized one), its rotating copy costs more still, and a
// blended scaled copy converts and scales into temporaries on every draw. Here such a quad is
// drawn once into a transparent texture of its bounding box, and every frame after that it is a
// plain blended copy of that box. An entry is remade when its picture changes (Texture2D::Version) or
// the quad changes its shape, and dropped after a frame in which it was not drawn; equal quads
// at different places share one entry (the shape is kept relative to the box).
// GPU renderers draw triangles cheaply and do not use this.
#include "platform/ui/DrawList.h"

#include <array>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

namespace Platform {

class PreparedQuadCache {
public:
    explicit PreparedQuadCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~PreparedQuadCache();
    PreparedQuadCache(const PreparedQuadCache&) = delete;
    PreparedQuadCache& operator=(const PreparedQuadCache&) = delete;

    // The quad `q` (screen pixels, y up, on a target `targetHeight` pixels tall) showing the GPU
    // texture `source`, drawn untinted into a texture of its bounding box; `dst` receives where
    // that box goes on the target (SDL pixels, y down). Drawing switches the render target and
    // sets `restoreTarget` again afterwards (the clip rectangle is cleared). nullptr when the
    // quad is too large to be worth it or the texture cannot be made: draw it directly then.
    SDL_Texture* Get(const DrawQuad& q, SDL_Texture* source, float targetHeight, SDL_Texture* restoreTarget, SDL_Rect* dst);
    // The same for an upright picture scaled into `box` (SDL pixels): the part `src` of `source`
    // scaled once (with the texture's filter) into a texture of the box's size.
    SDL_Texture* GetScaled(const DrawQuad& q, SDL_Texture* source, const SDL_Rect& src, const SDL_Rect& box,
                           SDL_Texture* restoreTarget);
    // Draws the quad `v` (four corners in order) as two triangles. On the software renderer each
    // triangle goes in a call of its own: SDL 2.26 turns a pair that forms a rectangle into a
    // copy, and draws a quarter-turned picture mirrored that way. Returns SDL's result.
    static int DrawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, bool software);
    // Drops the entries that were not drawn since the last call.
    void EndFrame();
    void Clear();
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Key {
        std::uint64_t textureId = 0;
        std::uint64_t version = 0;
        std::array<float, 16> shape{};   // corners relative to the box, then uvs
        int width = 0;
        int height = 0;
        bool scaled = false;   // GetScaled: shape holds the source rectangle
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    Entry* Find(const Key& key, bool* fresh);
    SDL_Renderer* m_renderer;
    std::unordered_map<std::uint64_t, Entry> m_entries;   // by hash of the key
};

}  // namespace Platform
