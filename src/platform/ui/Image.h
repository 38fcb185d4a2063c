#pragma once
// An image element: a picture stretched over the element's rectangle, tinted by its colour.
//  - no picture: a flat rectangle in the colour (covers, bars);
//  - a picture whose texture has been destroyed: nothing (views unload pictures they keep);
//  - a picture the scene named but the resources lack: a magenta checker placeholder, so the
//    fault is visible (the loader logs it once).
// The sprite's pivot does not move the image; the image always fills its rectangle.
#include "platform/media/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace Platform {

// The "sprite" field: the picture, and whether the scene named one that could not be found.
struct ImageSprite {
    std::shared_ptr<Sprite> sprite;
    bool missing = false;
};

template <>
struct FieldCodec<ImageSprite> {
    static bool Read(const Json& j, ImageSprite& out, LoadContext& ctx);
    static void Copy(ImageSprite& d, const ImageSprite& s, CloneContext&) { d = s; }
    static Json Write(const ImageSprite& v);
};

class Image : public Graphic {
    FERN_COMPONENT(Image)
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite.sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    bool IsMissingPicture() const { return m_sprite.missing; }
    // Name of the picture, or empty.
    std::string SpriteName() const;

    // Sets the element's size to the picture's pixel size in layout units (one unit per pixel).
    void SetNativeSize();
    Vec2 NativeSize() const;

    void Populate(DrawList& list, const Color& tint) override;

    // The shared placeholder texture for missing pictures.
    static std::shared_ptr<Texture2D> PlaceholderTexture();

private:
    ImageSprite m_sprite;
};

}  // namespace Platform
