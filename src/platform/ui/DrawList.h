#pragma once
// The composed frame as a flat list of tinted quads in draw order, built from the canvases by
// DrawListBuilder and executed by the renderer. Screen pixels, origin bottom-left, y up; texture
// coordinates 0..1 with v = 0 at the texture's bottom row.
#include "platform/media/Texture2D.h"
#include "platform/os/Types.h"

#include <array>
#include <memory>
#include <vector>

namespace Platform {

struct DrawQuad {
    std::shared_ptr<Texture2D> texture;   // null: a flat quad in `color`
    std::array<Vec2, 4> corners;          // bottom-left, top-left, top-right, bottom-right
    std::array<Vec2, 4> uvs;              // per corner
    Color color;                          // multiplicative tint, group alpha included
    bool clipped = false;                 // `clip` applies (masks)
    RectF clip;                           // screen rectangle the quad is cut to
};

class DrawList {
public:
    // Clip for the quads added next (set by the builder from the masks above the graphic).
    void SetClip(bool clipped, RectF clip) {
        m_clipped = clipped;
        m_clip = clip;
    }
    // A quad over `corners` showing `uvRect` (x, y, w, h in 0..1) of `texture`.
    void AddQuad(std::shared_ptr<Texture2D> texture, const std::array<Vec2, 4>& corners, RectF uvRect,
                 Color color);
    void AddQuad(DrawQuad quad);

    const std::vector<DrawQuad>& Quads() const { return m_quads; }
    bool Empty() const { return m_quads.empty(); }
    void Clear() { m_quads.clear(); }

private:
    std::vector<DrawQuad> m_quads;
    bool m_clipped = false;
    RectF m_clip;
};

}  // namespace Platform
