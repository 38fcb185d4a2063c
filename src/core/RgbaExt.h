#pragma once
// RGBA colours.
#include "platform/os/Types.h"

#include <array>
#include <span>

namespace Tamsel {

class RgbaExt {
public:
    // [r, g, b, a]
    static std::array<float, 4> ToFloats(const Platform::Color& col) { return {col.r, col.g, col.b, col.a}; }
    // Overwrites the channels r, g, b, a in that order with as many values as `rgba` holds (at
    // most four), keeping the rest.
    static Platform::Color Overwrite(Platform::Color col, std::span<const float> rgba) {
        for (std::size_t i = 0; i < rgba.size() && i < 4; ++i) col[static_cast<int>(i)] = rgba[i];
        return col;
    }
};

}  // namespace Tamsel
