/*
 * Applies stored placement and colour values to an image element and reads its placement back as
 * an ImageData record. Geometry goes through ElementRectExt on the image's own rectangle, and
 * array colours go through RgbaExt.
 */
#include "core/ImageElementExt.h"

#include "core/ElementRectExt.h"
#include "core/RgbaExt.h"
#include "platform/scene/SceneObject.h"

namespace Tamsel {

void ImageElementExt::SetImageData(Platform::Image& img, std::shared_ptr<Platform::Sprite> sprite, const Tamsel::ImageData& imgData) {
    img.SetSprite(std::move(sprite));
    Platform::ElementRect& rt = img.Rect();
    ElementRectExt::SetRotation(rt, imgData.m_rotation);
    ElementRectExt::SetSize(rt, imgData.m_size);
    ElementRectExt::SetPos(rt, imgData.m_pos);
}

std::string ImageElementExt::SpriteName(const Platform::Image& img) {
    const auto& sprite = img.GetSprite();
    return sprite ? sprite->Name() : std::string();
}

Tamsel::ImageData ImageElementExt::ImageData(const Platform::Image& img) {
    const Platform::ElementRect& rt = img.Rect();
    // The true asks for the rounded size, so a size that is set and read back can differ beyond
    // the second decimal.
    return {SpriteName(img), ElementRectExt::Pos(rt), ElementRectExt::Size(rt, true), ElementRectExt::Rotation(rt)};
}

void ImageElementExt::SetMaxSize(Platform::Image& img, float maxSize) {
    // Resetting the size first makes the limit work on the natural size, not on what an earlier
    // call left.
    img.SetNativeSize();
    ElementRectExt::SetMaxSize(img.Rect(), maxSize);
}

void ImageElementExt::SetColor(Platform::Image& img, std::span<const float> rgba) {
    // Starts from the current colour, so two values change r and g and leave b and a alone.
    img.SetColor(RgbaExt::Overwrite(img.GetColor(), rgba));
}

void ImageElementExt::SetPos(Platform::Image& img, Platform::Vec2 pos) { ElementRectExt::SetPos(img.Rect(), pos); }

void ImageElementExt::SetParent(Platform::Image& img, Platform::SceneObject* parent) {
    img.GetSceneObject().SetParent(parent, true);
}

}  // namespace Tamsel
