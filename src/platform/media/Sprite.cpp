/*
 * Builds sprites after checking the texture and, in Create, the rectangle; the constructor itself
 * checks nothing, so code calling it directly must bring valid arguments.
 */
#include "platform/media/Sprite.h"

#include "platform/os/Log.h"

namespace Platform {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, RectF rect, Vec2 pivot, std::string name)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, RectF rect, Vec2 pivot, std::string name) {
    if (!texture) {
        Log::Warning("sprite \"" + name + "\" not created: no texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // Edges may touch: on a 64 x 32 texture, width 64 at x 0 passes, but at x 1 it reaches 65 and
    // fails. A NaN fails its comparison and so counts as outside.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 && rect.x + rect.width <= w &&
                        rect.y + rect.height <= h;
    if (!inside) {
        Log::Warning("sprite \"" + name + "\" not created: rectangle (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) +
                     ", " + std::to_string(rect.width) + ", " + std::to_string(rect.height) + ") is outside the " +
                     std::to_string(texture->Width()) + " x " + std::to_string(texture->Height()) + " texture");
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, std::string name) {
    if (!texture) {
        Log::Warning("sprite \"" + name + "\" not created: no texture");
        return nullptr;
    }
    // Taken from the texture itself, so no bounds check is needed; it must be computed before the
    // pointer is moved below.
    const RectF rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0, 0}, std::move(name));
}

}  // namespace Platform
