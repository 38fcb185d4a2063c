#pragma once
// Image elements: picture, placement, colour.
#include "core/ImageData.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Image.h"

#include <memory>
#include <span>
#include <string>

namespace Tamsel {

class ImageElementExt {
public:
    // Sets the picture, then the rotation, size and position from imgData.
    static void SetImageData(Platform::Image& img, std::shared_ptr<Platform::Sprite> sprite, const Tamsel::ImageData& imgData);
    // The picture's name, or "" without a picture.
    static std::string SpriteName(const Platform::Image& img);
    // Picture name, position, size rounded to two decimals and Rotation().
    static Tamsel::ImageData ImageData(const Platform::Image& img);
    // The picture's natural size, then ElementRectExt::SetMaxSize.
    static void SetMaxSize(Platform::Image& img, float maxSize);
    // Overwrites r, g, b, a in that order with as many values as the array holds.
    static void SetColor(Platform::Image& img, std::span<const float> rgba);
    static void SetColor(Platform::Image& img, const Platform::Color& color) { img.SetColor(color); }
    static void SetAlpha(Platform::Image& img, float alpha) { img.SetAlpha(alpha); }
    static float Alpha(const Platform::Image& img) { return img.Alpha(); }
    static void SetPos(Platform::Image& img, Platform::Vec2 pos);
    // Moves the image's object under `parent`, keeping its place on screen.
    static void SetParent(Platform::Image& img, Platform::SceneObject* parent);
};

}  // namespace Tamsel
