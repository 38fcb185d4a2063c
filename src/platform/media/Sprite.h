#pragma once
// A picture: a texture, a pixel sub-rectangle of it (origin bottom-left) and a pivot (fractions).
#include "platform/media/Texture2D.h"

#include <memory>
#include <string>

namespace Platform {

class Sprite {
public:
    // Fails (returns nullptr and logs) when the rectangle does not lie inside the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, RectF rect, Vec2 pivot,
                                          std::string name = {});
    // The whole texture with the pivot at the bottom-left.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, std::string name = {});

    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }
    const RectF& Rect() const { return m_rect; }
    Vec2 Pivot() const { return m_pivot; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Natural size in layout units: one unit per pixel.
    Vec2 NativeSize() const { return {m_rect.width, m_rect.height}; }

    Sprite(std::shared_ptr<Texture2D> texture, RectF rect, Vec2 pivot, std::string name);

private:
    std::shared_ptr<Texture2D> m_texture;
    RectF m_rect;
    Vec2 m_pivot;
    std::string m_name;
};

}  // namespace Platform
