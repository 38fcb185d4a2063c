#pragma once
// A rectangle of texture pixels: minimum corner (bottom-left origin) and size.
namespace Fernlark::Coloring {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace Fernlark::Coloring
