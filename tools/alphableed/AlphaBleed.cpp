/*
 * Spreads the colours of visible pixels outwards into fully transparent ones, in place, by at most
 * one ring of pixels per pass. A flag per pixel marks which colours may be used as sources, and
 * the flags change only between passes.
 */
#include "AlphaBleed.h"

#include <cstdint>

namespace Fernlark::Tools {

int AlphaBleed::Apply(std::vector<Platform::Color32>& pixels, int width, int height, int passes) {
    // A size that does not match leaves the buffer untouched. The cast comes first so that the
    // product is computed in std::size_t rather than int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return 0;
    // 1 = colour is final (visible, or filled in an earlier pass).
    std::vector<std::uint8_t> known(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) known[i] = pixels[i].a > 0 ? 1 : 0;
    int recoloured = 0;
    std::vector<std::size_t> filled;
    for (int pass = 0; pass < passes; ++pass) {
        filled.clear();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * width + nx;
                        if (known[j] != 1) continue;
                        r += pixels[j].r;
                        g += pixels[j].g;
                        b += pixels[j].b;
                        ++n;
                    }
                if (n == 0) continue;
                // Adding n / 2 rounds to the nearest value: reds 10 and 11 sum to 21, and (21 + 1)
                // / 2 gives 11.
                pixels[i] = {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                             static_cast<std::uint8_t>((b + n / 2) / n), 0};
                filled.push_back(i);
            }
        // A pass that fills nothing leaves the flags unchanged, so further passes would find
        // nothing either.
        if (filled.empty()) break;
        // Pixels filled in this pass become sources only for the next one, so the result does
        // not depend on the scan direction.
        for (std::size_t i : filled) known[i] = 1;
        recoloured += static_cast<int>(filled.size());
    }
    return recoloured;
}

}  // namespace Fernlark::Tools
