/*
 * Appends quads in call order, stamping each with the clip in force at that moment, so a later
 * SetClip leaves earlier quads unchanged.
 */
#include "platform/ui/DrawList.h"

namespace Platform {

void DrawList::AddQuad(std::shared_ptr<Texture2D> texture, const std::array<Vec2, 4>& corners, RectF uv,
                       Color color) {
    DrawQuad q;
    q.texture = std::move(texture);
    q.corners = corners;
    // Corner order bottom-left, top-left, top-right, bottom-right; v grows upwards.
    q.uvs = {Vec2{uv.x, uv.y}, Vec2{uv.x, uv.y + uv.height}, Vec2{uv.x + uv.width, uv.y + uv.height},
             Vec2{uv.x + uv.width, uv.y}};
    q.color = color;
    AddQuad(std::move(q));
}

void DrawList::AddQuad(DrawQuad quad) {
    // Overwrites whatever clip the caller put into the quad.
    quad.clipped = m_clipped;
    quad.clip = m_clip;
    m_quads.push_back(std::move(quad));
}

}  // namespace Platform
