#pragma once
// A plain rectangle of the layout helpers: a centre (x, y) with a width and a height. (Unlike
// Platform::RectF, whose x and y are its minimum corner.)
#include "platform/os/Types.h"

namespace Tamsel {

struct Area {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Area() = default;
    constexpr Area(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    constexpr Area(Platform::Vec2 centre, Platform::Vec2 size) : x(centre.x), y(centre.y), width(size.x), height(size.y) {}

    constexpr Platform::Vec2 Position() const { return {x, y}; }
    constexpr Platform::Vec2 Size() const { return {width, height}; }
    constexpr float Left() const { return x - width * 0.5f; }
    constexpr float Right() const { return x + width * 0.5f; }
    constexpr float Bottom() const { return y - height * 0.5f; }
    constexpr float Top() const { return y + height * 0.5f; }
    constexpr bool operator==(const Area&) const = default;
};

}  // namespace Tamsel
