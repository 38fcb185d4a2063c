#pragma once
// Turns a drawing of any size into a colouring page: fitted and centred on a square canvas,
// lines (pixels darker than the threshold, drawn on white) made solid black, the paper around
// the drawing made transparent, and the paper inside it made white.
#include "platform/os/Types.h"

#include <cstdint>
#include <vector>

namespace Fernlark::BookMaker {

// Pixels bottom row first, as the platform codec uses them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Platform::Color32> pixels;
    Platform::Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    const Platform::Color32& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

class PageNormaliser {
public:
    static constexpr Platform::Color32 kLine{0, 0, 0, 255};
    static constexpr Platform::Color32 kPaper{255, 255, 255, 255};
    static constexpr Platform::Color32 kOutside{255, 255, 255, 0};

    // `threshold`: 0-255 brightness (on white) below which a pixel is a line.
    static Picture Normalise(const Picture& drawing, int size, int threshold);
    // A box-filtered copy fitted into size x size (thumbnails, icons).
    static Picture Shrink(const Picture& picture, int size);
    static bool IsLine(const Platform::Color32& c) { return c.a == 255 && c.r == 0 && c.g == 0 && c.b == 0; }
};

}  // namespace Fernlark::BookMaker
