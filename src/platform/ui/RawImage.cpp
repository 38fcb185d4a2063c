/*
 * Draws a texture, or a flat tinted quad when none is set, over the element's world corners, and
 * can size the element from the texture.
 */
#include "platform/ui/RawImage.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>();
    t.Field("uvRect", &RawImage::m_uvRect);
    t.Method("SetNativeSize", &RawImage::SetNativeSize);
}

void RawImage::CopyRunTimeState(const Component& original) {
    if (const auto* raw = dynamic_cast<const RawImage*>(&original)) m_texture = raw->m_texture;
}

void RawImage::SetNativeSize() {
    if (!m_texture || m_texture->IsDestroyed()) return;
    // A 256 x 128 texture with a uv rect 0.5 wide and 1 high gives 128 x 128.
    Rect().SetSize({static_cast<float>(m_texture->Width()) * m_uvRect.width,
                    static_cast<float>(m_texture->Height()) * m_uvRect.height});
}

void RawImage::Populate(DrawList& list, const Color& tint) {
    const auto corners = GetSceneObject().Rect().WorldCorners();
    if (!m_texture) {
        list.AddQuad(nullptr, corners, RectF{0, 0, 1, 1}, tint);
        return;
    }
    // Only a texture that was set and then destroyed gets here, so it does not turn into the flat
    // rectangle.
    if (m_texture->IsDestroyed()) return;
    list.AddQuad(m_texture, corners, m_uvRect, tint);
}

}  // namespace Platform
