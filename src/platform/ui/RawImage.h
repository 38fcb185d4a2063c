#pragma once
// An element that shows (part of) a texture: `uvRect` in 0..1 texture coordinates (v up). Without
// a texture it draws a flat rectangle in its colour; a destroyed texture draws nothing. Copies
// (templates, Instantiate) share the original's texture.
#include "platform/media/Texture2D.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace Platform {

class RawImage : public Graphic {
    FERN_COMPONENT(RawImage)
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }
    RectF UvRect() const { return m_uvRect; }
    void SetUvRect(RectF uv) { m_uvRect = uv; }
    // Sets the element's size to the texture's pixel size (scaled by the uv rect).
    void SetNativeSize();

    void Populate(DrawList& list, const Color& tint) override;
    // A copy shows the same texture (it is set at run time, so no field carries it).
    void CopyRunTimeState(const Component& original) override;

private:
    std::shared_ptr<Texture2D> m_texture;
    RectF m_uvRect{0, 0, 1, 1};
};

}  // namespace Platform
